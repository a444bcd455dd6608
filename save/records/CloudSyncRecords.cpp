#include "save/records/CloudSyncRecords.h"

#include "save/records/RecordDescriptor.h"

using CloudSyncFile = CloudSyncData::CloudSyncFile;
using CloudSyncFileInfo = CloudSyncInfo::CloudSyncFileInfo;

const RecordDescriptor<CloudSyncFile>& CloudSyncFile::Descriptor() {
  static const RecordDescriptor<CloudSyncFile> d("ProtoModels.CloudSyncData.CloudSyncFile",
                                                 {
                                                     Field(1, "key", &CloudSyncFile::key),
                                                     Field(2, "revision", &CloudSyncFile::revision).Required(),
                                                     Field(3, "guid", &CloudSyncFile::guid),
                                                     Field(4, "data", &CloudSyncFile::data),
                                                 },
                                                 &CloudSyncFile::extensions);
  return d;
}

const RecordDescriptor<CloudSyncData>& CloudSyncData::Descriptor() {
  static const RecordDescriptor<CloudSyncData> d("ProtoModels.CloudSyncData",
                                                 {
                                                     Field(1, "files", &CloudSyncData::files),
                                                     Field(2, "snapshotId", &CloudSyncData::snapshotId),
                                                     Field(3, "snapshotGUID", &CloudSyncData::snapshotGUID),
                                                 },
                                                 &CloudSyncData::extensions);
  return d;
}

const RecordDescriptor<CloudSyncFileInfo>& CloudSyncFileInfo::Descriptor() {
  static const RecordDescriptor<CloudSyncFileInfo> d(
      "ProtoModels.CloudSyncInfo.CloudSyncFileInfo",
      {
          Field(1, "filename", &CloudSyncFileInfo::filename),
          Field(2, "previousServerState", &CloudSyncFileInfo::previousServerState),
          Field(3, "serverState", &CloudSyncFileInfo::serverState),
          Field(4, "localGuid", &CloudSyncFileInfo::localGuid),
          Field(5, "isInConflict", &CloudSyncFileInfo::isInConflict),
      });
  return d;
}

const RecordDescriptor<CloudSyncInfo>& CloudSyncInfo::Descriptor() {
  static const RecordDescriptor<CloudSyncInfo> d("ProtoModels.CloudSyncInfo",
                                                 {
                                                     Field(1, "files", &CloudSyncInfo::files),
                                                 });
  return d;
}

const RecordDescriptor<SnapshotSyncInfo>& SnapshotSyncInfo::Descriptor() {
  static const RecordDescriptor<SnapshotSyncInfo> d(
      "ProtoModels.SnapshotSyncInfo",
      {
          Field(1, "localSnapVersion", &SnapshotSyncInfo::localSnapVersion),
          Field(2, "localGuid", &SnapshotSyncInfo::localGuid),
          Field(3, "serverSnapSentVersion", &SnapshotSyncInfo::serverSnapSentVersion),
          Field(4, "serverSentGuid", &SnapshotSyncInfo::serverSentGuid),
          Field(5, "serverSnapAcceptedVersion", &SnapshotSyncInfo::serverSnapAcceptedVersion),
          Field(6, "serverAcceptedGuid", &SnapshotSyncInfo::serverAcceptedGuid),
      });
  return d;
}
