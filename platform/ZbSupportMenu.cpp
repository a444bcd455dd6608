/*
 * Default support actions for backends that do not override them: quitting works, feedback leaves
 * a log line, and the store and bug-report calls do nothing.
 */
#include "platform/ZbSupportMenu.h"

#include "core/ZbDebug.h"
#include "engine/Application.h"

void ZbSupportMenu::OpenStoreUrl(const std::string&, const std::string&) {}

void ZbSupportMenu::OpenPublisherStoreUrl(const std::string&, const std::string&) {}

void ZbSupportMenu::Exit() { engine::Application::Quit(0); }

void ZbSupportMenu::SubmitFeedback(const std::string&, const std::string&, const std::string&) {
  ZbDebug::DebugLog("submit feedback");
}

void ZbSupportMenu::SubmitBugReport(const std::string&, const std::string&, const std::string&) {}
