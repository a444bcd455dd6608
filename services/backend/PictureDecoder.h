#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/Texture2D.h"

// Decodes a downloaded picture, PNG or JPEG, chosen by its first bytes (never by its name).
// None for bytes that are neither, that do not decode, or for a picture larger than
// engine::Texture2D::kMaxPixels.
namespace picture_decoder {

std::shared_ptr<engine::Texture2D> Decode(std::span<const uint8_t> bytes);
// JPEG alone (baseline or progressive, grey or colour), as RGBA.
std::shared_ptr<engine::Texture2D> DecodeJpeg(std::span<const uint8_t> bytes);
bool IsJpeg(std::span<const uint8_t> bytes);

}  // namespace picture_decoder
