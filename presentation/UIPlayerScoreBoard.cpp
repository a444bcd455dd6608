#include "presentation/UIPlayerScoreBoard.h"

#include <cctype>

#include "core/ZbFormat.h"

void UIPlayerScoreBoard::SetNameFlagAndProfilePicture(const std::string& nameTxt, int flag, const std::string& url,
                                                      bool user) {
  name = ZbFormat::FirstName(nameTxt);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  flagIndex = flag;
  profileUrl = url;
  isUser = user;
}
