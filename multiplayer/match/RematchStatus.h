#pragma once

// The opponent's answer to a rematch after an online match.
enum class RematchStatus { None = 0, Unknown = 1, Accepted = 2, Declined = 3 };
