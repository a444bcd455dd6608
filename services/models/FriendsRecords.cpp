/*
 * Binds the social-login and friends structs to protobuf tags for the shared record code. The
 * descriptors follow the nesting of the data: a reply holds people, a person holds a picture, and
 * a picture holds a data record with the url. Three families repeat this picture shape as separate
 * C++ types, so a change to one does not reach the others. Input with a tag that has no row goes
 * to the extensions member named last in the descriptor.
 */
#include "services/models/FriendsRecords.h"

#include "save/records/RecordDescriptor.h"

// Both ids are optional, so an unset id writes nothing while an empty one writes its key and a
// zero length. An fbId of "" gives 0A 00, and reading that back yields a set, empty text.
const RecordDescriptor<FBLogin>& FBLogin::Descriptor() {
  // Created on the first call and kept until the program ends, so callers may hold the reference.
  // C++ guards the initialisation against simultaneous first calls.
  static const RecordDescriptor<FBLogin> d("ProtoModels.FBLogin",
                                           {
                                               Field(1, "fbId", &FBLogin::fbId),
                                               Field(2, "pid", &FBLogin::pid),
                                           },
                                           &FBLogin::extensions);
  return d;
}

using Friend = FriendsProfiles::FriendProfileData;

// Required() keeps the flag in the output when it is false, so a default record is 08 00 and not
// empty. The url follows only if it is set.
const RecordDescriptor<Friend::Picture::Data>& Friend::Picture::Data::Descriptor() {
  static const RecordDescriptor<Friend::Picture::Data> d(
      "ProtoModels.FriendsProfiles.FriendProfileData.Picture.Data",
      {
          Field(1, "is_silhouette", &Friend::Picture::Data::is_silhouette).Required(),
          Field(2, "url", &Friend::Picture::Data::url),
      },
      &Friend::Picture::Data::extensions);
  return d;
}

// A wrapper with a single field, which adds a level to the bytes: a default data record, once set,
// becomes 0A 02 08 00, that is key, length 2 and the two bytes of the flag. Dropping this level
// would change the format.
const RecordDescriptor<Friend::Picture>& Friend::Picture::Descriptor() {
  static const RecordDescriptor<Friend::Picture> d("ProtoModels.FriendsProfiles.FriendProfileData.Picture",
                                                   {Field(1, "data", &Friend::Picture::data)},
                                                   &Friend::Picture::extensions);
  return d;
}

// The first three tags agree with those of an invitable friend; files at tag 4 exists only here.
// Its entries are CloudSyncFile records, described along with the cloud save data, so a change
// there changes this reply too.
const RecordDescriptor<Friend>& Friend::Descriptor() {
  static const RecordDescriptor<Friend> d("ProtoModels.FriendsProfiles.FriendProfileData",
                                          {
                                              Field(1, "id", &Friend::id),
                                              Field(2, "name", &Friend::name),
                                              Field(3, "picture", &Friend::picture),
                                              Field(4, "files", &Friend::files),
                                          },
                                          &Friend::extensions);
  return d;
}

// The player's picture uses the same type as a friend's, so one descriptor serves both. Each
// friend is written with its own key and length: one whose id is "x" and nothing else gives 22 03
// 0A 01 78.
const RecordDescriptor<FriendsProfiles>& FriendsProfiles::Descriptor() {
  static const RecordDescriptor<FriendsProfiles> d("ProtoModels.FriendsProfiles",
                                                   {
                                                       Field(1, "myId", &FriendsProfiles::myId),
                                                       Field(2, "myName", &FriendsProfiles::myName),
                                                       Field(3, "myPicture", &FriendsProfiles::myPicture),
                                                       Field(4, "profiles", &FriendsProfiles::profiles),
                                                   },
                                                   &FriendsProfiles::extensions);
  return d;
}

using Invitable = InvitableFriends::InvitableFriend;

// Same tags and member types as the data record of a friend's picture, so the same bytes fit both.
// Keep the two tables in step if they are to stay interchangeable.
const RecordDescriptor<Invitable::Picture::Data>& Invitable::Picture::Data::Descriptor() {
  static const RecordDescriptor<Invitable::Picture::Data> d(
      "ProtoModels.InvitableFriends.InvitableFriend.Picture.Data",
      {
          Field(1, "is_silhouette", &Invitable::Picture::Data::is_silhouette).Required(),
          Field(2, "url", &Invitable::Picture::Data::url),
      },
      &Invitable::Picture::Data::extensions);
  return d;
}

const RecordDescriptor<Invitable::Picture>& Invitable::Picture::Descriptor() {
  static const RecordDescriptor<Invitable::Picture> d("ProtoModels.InvitableFriends.InvitableFriend.Picture",
                                                      {Field(1, "data", &Invitable::Picture::data)},
                                                      &Invitable::Picture::extensions);
  return d;
}

// There is no row for tag 4, so files sent with such a friend would be kept as unknown bytes in
// extensions and not parsed.
const RecordDescriptor<Invitable>& Invitable::Descriptor() {
  static const RecordDescriptor<Invitable> d("ProtoModels.InvitableFriends.InvitableFriend",
                                             {
                                                 Field(1, "id", &Invitable::id),
                                                 Field(2, "name", &Invitable::name),
                                                 Field(3, "picture", &Invitable::picture),
                                             },
                                             &Invitable::extensions);
  return d;
}

// The list is the sole known field, at tag 1. A friend with just the id "x" gives 0A 03 0A 01 78:
// the outer key and length, then the friend's own id field.
const RecordDescriptor<InvitableFriends>& InvitableFriends::Descriptor() {
  static const RecordDescriptor<InvitableFriends> d(
      "ProtoModels.InvitableFriends", {Field(1, "data", &InvitableFriends::data)}, &InvitableFriends::extensions);
  return d;
}

using Profile = FBPlayerProfile;

// Adds the picture's size to the two fields the other families have. A width or height of 0 is
// left out when writing, so a reader cannot tell it from a size that was not sent.
const RecordDescriptor<Profile::Picture::Data>& Profile::Picture::Data::Descriptor() {
  static const RecordDescriptor<Profile::Picture::Data> d(
      "ProtoModels.FBPlayerProfile.Picture.Data",
      {
          Field(1, "is_silhouette", &Profile::Picture::Data::is_silhouette).Required(),
          Field(2, "url", &Profile::Picture::Data::url),
          Field(3, "width", &Profile::Picture::Data::width),
          Field(4, "height", &Profile::Picture::Data::height),
      },
      &Profile::Picture::Data::extensions);
  return d;
}

const RecordDescriptor<Profile::Picture>& Profile::Picture::Descriptor() {
  static const RecordDescriptor<Profile::Picture> d("ProtoModels.FBPlayerProfile.Picture",
                                                    {Field(1, "data", &Profile::Picture::data)},
                                                    &Profile::Picture::extensions);
  return d;
}

// Tags 1 to 3 match those of an invitable friend, but picture leads to the data record with width
// and height.
const RecordDescriptor<Profile>& Profile::Descriptor() {
  static const RecordDescriptor<Profile> d("ProtoModels.FBPlayerProfile",
                                           {
                                               Field(1, "id", &Profile::id),
                                               Field(2, "name", &Profile::name),
                                               Field(3, "picture", &Profile::picture),
                                           },
                                           &Profile::extensions);
  return d;
}
