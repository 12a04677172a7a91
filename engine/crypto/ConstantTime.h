#pragma once
// Comparing secrets (hashes, tokens) in a time that does not depend on where they differ.

#include "engine/crypto/Bytes.h"

namespace rf {

/// True when both runs hold the same bytes. Every byte of the common length is visited whatever
/// the earlier bytes were; runs of different lengths are never equal.
bool ConstantTimeEquals(ByteView a, ByteView b);

}  // namespace rf
