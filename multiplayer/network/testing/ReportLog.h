/*
 * Turns the callbacks of a RoomServiceClient into short text lines, kept in order of arrival, so a
 * test can wait for one or compare the whole run. The constructor registers the log with the
 * client and the destructor takes it off again, so the client must outlive the log. Lines pile up
 * until Take moves them out.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "multiplayer/network/RoomServiceClient.h"

// Writes every report of a client as a line.
class ReportLog : public RoomServiceListener {
 public:
  explicit ReportLog(RoomServiceClient& client) : client_(client) { client_.AddListener(this); }
  ~ReportLog() override { client_.RemoveListener(this); }
  // A copy would never have been registered with the client, yet its destructor would still call
  // RemoveListener.
  ReportLog(const ReportLog&) = delete;
  ReportLog& operator=(const ReportLog&) = delete;

  // Leaves the log empty, so a later Has sees just what arrived after this call.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }
  bool Has(const std::string& line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  void OnConnectedToMaster() override { lines.push_back("master"); }
  void OnFailedToConnect(RoomError e) override { lines.push_back(std::string("connect failed: ") + RoomErrorText(e)); }
  void OnMaxCcuReached() override { lines.push_back("max ccu"); }
  void OnConnectionFail() override { lines.push_back("connection fail"); }
  void OnDisconnected() override { lines.push_back("disconnected"); }
  void OnJoinedLobby() override { lines.push_back("lobby"); }
  void OnCreatedRoom() override { lines.push_back("created"); }
  void OnCreateRoomFailed(RoomError e) override { lines.push_back(std::string("create failed: ") + RoomErrorText(e)); }
  void OnJoinedRoom() override { lines.push_back("joined"); }
  void OnJoinRoomFailed(RoomError e) override { lines.push_back(std::string("join failed: ") + RoomErrorText(e)); }
  void OnJoinRandomFailed(RoomError e) override { lines.push_back(std::string("random failed: ") + RoomErrorText(e)); }
  void OnLeftRoom() override { lines.push_back("left"); }
  void OnPlayerEntered(int actor) override { lines.push_back("entered " + std::to_string(actor)); }
  void OnPlayerLeft(int actor) override { lines.push_back("player left " + std::to_string(actor)); }
  // Copies the payload bytes as they are into the line: code 3 with payload "hi" from actor 1
  // gives "event 3 from 1: hi".
  void OnEvent(uint8_t code, std::span<const uint8_t> content, int sender) override {
    lines.push_back("event " + std::to_string(code) + " from " + std::to_string(sender) + ": " +
                    std::string(content.begin(), content.end()));
  }

  std::vector<std::string> lines;

 private:
  RoomServiceClient& client_;
};
