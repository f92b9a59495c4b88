/*
 * Compares kiv::hmacSha1Hex with known digests, first on the test's own thread and then on a
 * second one. Both passes walk the same table, so a result that depended on the calling thread
 * would show up as a difference.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Classes/API/HmacSha1.h"

namespace {

// One case; the digest is written as 40 lower-case hex digits, two for each of its 20 bytes.
struct Vector {
    std::string key;
    std::string text;
    std::string digest;
};

// The published HMAC-SHA1 test vectors (short keys, keys longer than a block, which are hashed
// first), and a key of exactly one block with an empty text.
const std::vector<Vector>& publishedVectors() {
    // Built once and kept until the program ends, so the returned reference stays valid in both
    // threads.
    static const std::vector<Vector> vectors = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
        {std::string(64, 'k'), "", "b6b10bf17b16d7347adb5e4149102761dbb3bcbd"},
    };
    return vectors;
}

TEST(HmacSha1Test, MatchesTheKnownDigestsOnEveryThread) {
    const auto& vectors = publishedVectors();
    for (std::size_t i = 0; i < vectors.size(); ++i) {
        EXPECT_EQ(kiv::hmacSha1Hex(vectors[i].key, vectors[i].text), vectors[i].digest) << i;
    }
    // Sized beforehand so the thread only assigns to existing elements.
    std::vector<std::string> fromOtherThread(vectors.size());
    std::thread other([&] {
        for (std::size_t i = 0; i < vectors.size(); ++i) fromOtherThread[i] = kiv::hmacSha1Hex(vectors[i].key, vectors[i].text);
    });
    // The results may be read only after this.
    other.join();
    for (std::size_t i = 0; i < vectors.size(); ++i) EXPECT_EQ(fromOtherThread[i], vectors[i].digest) << i;
}

}  // namespace
