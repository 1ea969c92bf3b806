#pragma once
// The save key: PBKDF2-HMAC-SHA256 of the save password and the installation's salt, one 32-byte block. The same
// key as OpenSSL's PKCS5_PBKDF2_HMAC, made with the HMAC's inner and outer hash states computed once, so each of the
// many iterations costs two SHA-256 blocks and no allocation: the derivation is the slowest part of a launch.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

class SaveKey {
public:
    static constexpr std::size_t kSize = 32;
    using Bytes = std::array<unsigned char, kSize>;

    // False when the iteration count is not positive.
    static bool Derive(std::string_view password, std::span<const unsigned char> salt, int iterations, Bytes& key);
};
