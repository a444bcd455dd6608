#pragma once

#include <functional>

// Runs a dialog's callback once and forgets it; without a callback the dialog's layer is popped.
void AnswerDialog(std::function<void(bool)>& callback, bool result);
