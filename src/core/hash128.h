#pragma once
// A bundle's version: 128 bits written as 32 lower-case hex digits (all zero when unknown), and the SHA-256
// digest that checks a bundle's bytes. A bundle's version is the first half of its digest, so a cached bundle
// can be checked against its recorded version when no manifest is at hand.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class Hash128 {
public:
    // All zero.
    Hash128() = default;
    // Reads 32 hex digits (either case); anything else gives the all-zero hash.
    static Hash128 Parse(std::string_view text);
    // The version of bytes whose SHA-256 is `sha256Hex`.
    static Hash128 FromDigest(std::string_view sha256Hex) { return Parse(sha256Hex.substr(0, 32)); }

    bool IsValid() const;
    std::string ToString() const;
    friend bool operator==(const Hash128&, const Hash128&) = default;

private:
    std::array<uint8_t, 16> bytes{};
};

// 64 lower-case hex digits; empty when the digest could not be made.
std::string Sha256Hex(std::string_view data);
// Whether `text` is 64 lower-case hex digits.
bool IsSha256Hex(std::string_view text);
