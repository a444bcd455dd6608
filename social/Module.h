#pragma once

// The looks assets' types.
void RegisterSocialModule();
