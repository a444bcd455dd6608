// Feeds arbitrary bytes to the readers of back-end answers: the player id, the nonce, the server
// time, the cloud save, a Base64 record and a picture, and to the cache key rule as an address.
// Each input gives an answer or a clean refusal, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/Log.h"
#include "engine/Services.h"
#include "save/testing/MemoryFileStore.h"
#include "services/backend/BackendRequests.h"
#include "services/backend/TextureRequest.h"
#include "services/backend/ZbServerConstants.h"

namespace {

using Backend = ZbServerRequestsBackend;

// Requests are read again and again; their own state is reset by every parse.
struct Readers {
  Readers() {
    engine::Services::Put<ZbFileIO>(std::make_shared<MemoryFileStore>());
    ZbServerConstants::SetInstance(std::make_shared<ZbServerConstants>());
  }
  Backend::IdRequest id;
  Backend::NonceRequest nonce;
  Backend::ServerTimeRequest time;
  Backend::GetCloudSyncDataRequest save;
  Backend::ProtoBase64DataRequest<CloudSyncData> base64{"http://127.0.0.1/"};
  Backend::TextureRequest picture{"http://127.0.0.1/p.png"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEchoToStderr(false);  // refused inputs log errors by design
  static Readers* readers = new Readers();
  const std::span<const uint8_t> input(data, size);
  readers->id.ParseResponse(input);
  readers->nonce.ParseResponse(input);
  readers->time.ParseResponse(input);
  readers->save.ParseResponse(input);
  readers->base64.ParseResponse(input);
  readers->picture.ParseResponse(input);
  const std::string address(reinterpret_cast<const char*>(data), size);
  const std::string key = Backend::ServerRequest::CacheKeyOf(address);
  if (key.size() > address.size()) __builtin_trap();
  return 0;
}
