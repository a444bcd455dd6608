#pragma once

// The back end's social-login and friends replies. Texts and records are written whenever set
// (an empty text too); is_silhouette always. They keep fields they do not know.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/records/CloudSyncRecords.h"
#include "save/records/ProtoRecord.h"

// The reply of the social login: the player's social id and back-end id.
struct FBLogin {
  std::optional<std::string> fbId;
  std::optional<std::string> pid;
  ProtoExtensionStore extensions;

  bool operator==(const FBLogin&) const = default;
  static const RecordDescriptor<FBLogin>& Descriptor();
};

// The player's own id, name and picture, and per friend the friend's saved files.
struct FriendsProfiles {
  struct FriendProfileData {
    struct Picture {
      struct Data {
        bool is_silhouette = false;
        std::optional<std::string> url;
        ProtoExtensionStore extensions;

        bool operator==(const Data&) const = default;
        static const RecordDescriptor<Data>& Descriptor();
      };

      Nested<Data> data;
      ProtoExtensionStore extensions;

      bool operator==(const Picture&) const = default;
      static const RecordDescriptor<Picture>& Descriptor();
    };

    std::optional<std::string> id;
    std::optional<std::string> name;
    Nested<Picture> picture;
    std::vector<CloudSyncData::CloudSyncFile> files;
    ProtoExtensionStore extensions;

    bool operator==(const FriendProfileData&) const = default;
    static const RecordDescriptor<FriendProfileData>& Descriptor();
  };

  std::optional<std::string> myId;
  std::optional<std::string> myName;
  Nested<FriendProfileData::Picture> myPicture;
  std::vector<FriendProfileData> profiles;
  ProtoExtensionStore extensions;

  bool operator==(const FriendsProfiles&) const = default;
  static const RecordDescriptor<FriendsProfiles>& Descriptor();
};

// The friends who can be invited, or who play.
struct InvitableFriends {
  struct InvitableFriend {
    struct Picture {
      struct Data {
        bool is_silhouette = false;
        std::optional<std::string> url;
        ProtoExtensionStore extensions;

        bool operator==(const Data&) const = default;
        static const RecordDescriptor<Data>& Descriptor();
      };

      Nested<Data> data;
      ProtoExtensionStore extensions;

      bool operator==(const Picture&) const = default;
      static const RecordDescriptor<Picture>& Descriptor();
    };

    std::optional<std::string> id;
    std::optional<std::string> name;
    Nested<Picture> picture;
    ProtoExtensionStore extensions;

    bool operator==(const InvitableFriend&) const = default;
    static const RecordDescriptor<InvitableFriend>& Descriptor();
  };

  std::vector<InvitableFriend> data;
  ProtoExtensionStore extensions;

  bool operator==(const InvitableFriends&) const = default;
  static const RecordDescriptor<InvitableFriends>& Descriptor();
};

// A player's social profile; no request of the game asks for it.
struct FBPlayerProfile {
  struct Picture {
    struct Data {
      bool is_silhouette = false;
      std::optional<std::string> url;
      int32_t width = 0;
      int32_t height = 0;
      ProtoExtensionStore extensions;

      bool operator==(const Data&) const = default;
      static const RecordDescriptor<Data>& Descriptor();
    };

    Nested<Data> data;
    ProtoExtensionStore extensions;

    bool operator==(const Picture&) const = default;
    static const RecordDescriptor<Picture>& Descriptor();
  };

  std::optional<std::string> id;
  std::optional<std::string> name;
  Nested<Picture> picture;
  ProtoExtensionStore extensions;

  bool operator==(const FBPlayerProfile&) const = default;
  static const RecordDescriptor<FBPlayerProfile>& Descriptor();
};
