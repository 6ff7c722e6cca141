// SHA-256 against the digests of FIPS 180-4's examples (and one more text
// of every byte value, computed by Python's hashlib), whole and given in
// pieces of every size that crosses a block's edge.
#include "foundation/Sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string EveryByteThreeTimes() {
  std::string text;
  for (int round = 0; round < 3; ++round)
    for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
  return text;
}

TEST(Sha256Test, GivesThePublishedDigestsWholeOrInPieces) {
  const struct Case {
    const char* name;
    std::string text;
    const char* digest;
  } cases[] = {
      {"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"Abc", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"AMillionA", std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {"EveryByte", EveryByteThreeTimes(), "f3a25aa93aa2fbba28d79260535bbd6a5eb0fc1c24a8b0f04e12b484c1dfe363"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sha256Hex(c.text), c.digest);
    if (c.text.size() > 1000) continue;
    for (size_t piece = 1; piece <= 130; ++piece) {
      Sha256 hash;
      for (size_t at = 0; at < c.text.size(); at += piece) hash.Update(std::string_view(c.text).substr(at, piece));
      EXPECT_EQ(HexDigits(hash.Finish()), c.digest) << piece;
    }
  }
}

}  // namespace
