/*
 * Renders frames with OSMesa into a memory buffer that the backend owns, and writes pictures as
 * PNG files. Present first brings the buffer to the screen's size, then draws; Pixels and
 * SaveScreenshot read that same buffer, so they show the last frame drawn. The context, the buffer
 * bound to it and the drawer depend on one another, which fixes the order in which they are made
 * and dropped.
 */
#include "engine/display/OffscreenBackend.h"

#include <GL/osmesa.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

void* OsMesaLoader(const char* name) { return reinterpret_cast<void*>(OSMesaGetProcAddress(name)); }

}  // namespace

bool WritePng(const std::string& path, int width, int height, std::vector<uint8_t> rgba) {
  const Texture2D picture(width, height, std::move(rgba));
  const std::optional<std::vector<uint8_t>> png = picture.EncodeToPNG();
  if (!png) {
    Log::Error("Cannot encode the screenshot " + path);
    return false;
  }
  // Written beside the target, then moved over it, so no half-written picture is left.
  const std::string partial = path + ".part";
  {
    // The inner block closes the stream before the rename, so buffered bytes have reached the file
    // by then. Truncating clears a leftover from an earlier run.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    if (!out.good()) {
      out.close();
      std::remove(partial.c_str());
      Log::Error("Cannot write the screenshot " + path);
      return false;
    }
  }
  // The partial file lies in the target's own directory, so the rename stays within one file
  // system; on POSIX it replaces an existing picture in one step.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    Log::Error("Cannot write the screenshot " + path);
    return false;
  }
  return true;
}

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create() {
  // Pairs of name and value, ended by a zero.
  const int attributes[] = {OSMESA_FORMAT,
                            OSMESA_RGBA,
                            OSMESA_DEPTH_BITS,
                            24,
                            OSMESA_PROFILE,
                            OSMESA_CORE_PROFILE,
                            OSMESA_CONTEXT_MAJOR_VERSION,
                            3,
                            OSMESA_CONTEXT_MINOR_VERSION,
                            3,
                            0};
  std::unique_ptr<OffscreenBackend> backend(new OffscreenBackend());
  backend->context_ = OSMesaCreateContextAttribs(attributes, nullptr);
  if (backend->context_ == nullptr) {
    Log::Error("Mesa's off-screen renderer gives no OpenGL 3.3 core context");
    return nullptr;
  }
  // Init loads OpenGL functions and needs the context current. On failure the backend's destructor
  // releases what was made.
  if (!backend->MakeCurrent() || !backend->drawer_->Init(&OsMesaLoader)) return nullptr;
  return backend;
}

OffscreenBackend::~OffscreenBackend() {
  if (context_ != nullptr) {
    // An empty buffer means the context was never bound, so there is nothing to bind it to here.
    if (!buffer_.empty()) {
      OSMesaMakeCurrent(static_cast<OSMesaContext>(context_), buffer_.data(), GL_UNSIGNED_BYTE, width_, height_);
    }
    // Dropped by hand while the context still exists; as a member it would otherwise outlive the
    // context.
    drawer_.reset();
    OSMesaDestroyContext(static_cast<OSMesaContext>(context_));
  }
}

bool OffscreenBackend::MakeCurrent() {
  // At least one pixel each way, so the buffer is never empty.
  const int width = std::max(1, Screen::width());
  const int height = std::max(1, Screen::height());
  if (width == width_ && height == height_ && !buffer_.empty()) {
    // Bound again even at an unchanged size, since another context may have become current in
    // between.
    return OSMesaMakeCurrent(static_cast<OSMesaContext>(context_), buffer_.data(), GL_UNSIGNED_BYTE, width_, height_) !=
           0;
  }
  // Mesa copies its frame into the bound buffer when it changes buffers, so the old buffer is
  // freed only once the new one is bound.
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  // On failure the old buffer and its size stay as they were, still matching each other.
  if (!OSMesaMakeCurrent(static_cast<OSMesaContext>(context_), buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
    Log::Error("Mesa's off-screen renderer cannot draw at " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  // The old pixels move into the local vector and are freed on return, after the new buffer is
  // bound.
  buffer_.swap(buffer);
  width_ = width;
  height_ = height;
  return true;
}

void OffscreenBackend::Present() {
  if (!MakeCurrent()) return;
  drawer_->DrawFrame(width_, height_);
  // Waits until drawing is complete, because the buffer is read directly as memory.
  drawer_->gl().Finish();
}

std::vector<uint8_t> OffscreenBackend::Pixels() const {
  // OSMesa's buffer holds rows from the bottom.
  std::vector<uint8_t> pixels(buffer_.size());
  const size_t row = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y) {
    // With three rows, output rows 0, 1 and 2 come from buffer rows 2, 1 and 0.
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(height_ - 1 - y) * row), row,
                pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  return pixels;
}

bool OffscreenBackend::SaveScreenshot(const std::string& path) { return WritePng(path, width_, height_, Pixels()); }

}  // namespace engine
