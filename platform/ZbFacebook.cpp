#include "platform/ZbFacebook.h"

#include "core/config/ConfigBase.h"

std::string ZbFacebook::GetAccessToken() { return ConfigBase::instance().facebookTestAccessToken; }
