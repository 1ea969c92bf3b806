// The save key is PBKDF2-HMAC-SHA256: the same bytes as OpenSSL's own derivation for short, block-long and long
// passwords (hashed first), empty and odd salts and iteration counts from one up, so saves written before stay
// readable.
#include "platform/device/save_key.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>
#include <vector>

namespace {

struct KeyCase {
    const char* name;
    const char* password;
    std::vector<unsigned char> salt;
    int iterations;
};

class SaveKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(SaveKeyTest, IsOpenSslsPbkdf2) {
    const KeyCase& c = GetParam();
    SaveKey::Bytes expected{};
    const std::string password = c.password;
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), c.salt.data(),
                                static_cast<int>(c.salt.size()), c.iterations, EVP_sha256(),
                                static_cast<int>(expected.size()), expected.data()),
              1);
    SaveKey::Bytes key{};
    ASSERT_TRUE(SaveKey::Derive(password, c.salt, c.iterations, key));
    EXPECT_EQ(key, expected);
}

const std::vector<unsigned char> kSalt16 = {0x53, 0x01, 0xfe, 0x00, 0x7a, 0x10, 0x22, 0x9c,
                                            0x44, 0xd1, 0x0f, 0x80, 0x3b, 0x6e, 0xaa, 0x05};

// 64 and 69 characters: a password of exactly one SHA-256 block, and one hashed before use.
constexpr const char* kBlockLong = "pppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppppp";
constexpr const char* kLongerThanABlock = "qqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqqtail";

INSTANTIATE_TEST_SUITE_P(Passwords, SaveKeyTest,
                         testing::Values(KeyCase{"OneIteration", "password", {'s', 'a', 'l', 't'}, 1},
                                         KeyCase{"TwoIterations", "password", {'s', 'a', 'l', 't'}, 2},
                                         KeyCase{"GameLikePassword", "#MOSSGRAVELKIPPERLANTHO6053#", kSalt16, 4096},
                                         KeyCase{"EmptyPasswordAndSalt", "", {}, 3},
                                         KeyCase{"BlockLongPassword", kBlockLong, kSalt16, 50},
                                         KeyCase{"PasswordLongerThanABlock", kLongerThanABlock, kSalt16, 50},
                                         KeyCase{"LongSalt", "pw", std::vector<unsigned char>(100, 0xee), 17}),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(SaveKeyRefusal, NeedsAtLeastOneIteration) {
    SaveKey::Bytes key{};
    EXPECT_FALSE(SaveKey::Derive("password", kSalt16, 0, key));
    EXPECT_FALSE(SaveKey::Derive("password", kSalt16, -5, key));
}

}  // namespace
