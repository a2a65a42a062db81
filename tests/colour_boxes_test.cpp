// The colour groups of the panel and a chosen colour written as box texts.
#include <gtest/gtest.h>

#include <string>

#include "text/ColourBoxes.h"
#include "text/TextToNumber.h"
#include "tests/CaseName.h"

namespace velmora {
namespace {

// One byte from 0 to 255, and the text expected for it, written with a decimal comma.
struct TextCase {
    const char* name;
    int byte;
    const char* text;
};

class ChannelWords : public testing::TestWithParam<TextCase> {};

TEST_P(ChannelWords, AreTheShortestThatReadBack) {
    EXPECT_EQ(ChannelText(GetParam().byte), GetParam().text);
}

// "half_rounds_up": 0,5 reads as 128, not 127 (see the test further down), so 127 needs three
// decimals.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelWords,
                         testing::Values(TextCase{"black", 0, "0"}, TextCase{"full", 255, "1"},
                                         TextCase{"a_fifth", 51, "0,2"}, TextCase{"half_rounds_up", 128, "0,5"},
                                         TextCase{"just_below_half", 127, "0,498"},
                                         TextCase{"the_smallest", 1, "0,004"},
                                         TextCase{"two_digits", 64, "0,25"}),
                         CaseName{});

// Every byte reads back from its text, and no text with fewer decimals
// would: each shorter decimal from 0 to 1 is tried.
TEST(ChannelWords, EveryByteRoundTripsWithNoShorterText) {
    // Each byte's text must pass through ReadReal and ChannelByte and come back as the same byte.
    for (int byte = 0; byte <= 255; ++byte) {
        const std::string text = ChannelText(byte);
        EXPECT_EQ(ChannelByte(ReadReal(text).value), byte) << text;
        const std::size_t comma = text.find(',');
        // Counts the decimals after the comma. For "0" and "1" this is 0, so the shorter-text
        // search below is skipped.
        const int digits = comma == std::string::npos ? 0 : static_cast<int>(text.size() - comma - 1);
        int scale = 1;
        // Tries every n / 10^k from 0 to 1 for each k below the text's decimal count. For "0,25",
        // k = 0 tries 0 and 1, and k = 1 tries 0,0 through 1,0. None of them may give the same
        // byte.
        for (int shorter = 0; shorter < digits; ++shorter, scale *= 10) {
            for (int n = 0; n <= scale; ++n) {
                EXPECT_NE(ChannelByte(static_cast<double>(n) / scale), byte)
                    << byte << ": " << n << "/" << scale << " is shorter than " << text;
            }
        }
    }
}

// Values just outside [0, 1] have no byte, while 0.5 lands on 128.
TEST(ChannelWords, ValuesOutsideZeroToOneHaveNoByte) {
    EXPECT_EQ(ChannelByte(-0.001), std::nullopt);
    EXPECT_EQ(ChannelByte(1.001), std::nullopt);
    EXPECT_EQ(ChannelByte(0.5), 128);
}

// The expected string fixes both the group order (light, specular, diffuse, ambient) and the red,
// green, blue order within each group.
TEST(ColourGroups, AreTheFourColoursWithTheirRedGreenBlue) {
    std::string captions;
    for (const ColourGroup& group : ColourGroups()) {
        captions += std::string(group.group->caption) + ": ";
        for (const ParameterBox* box : group.channels) {
            captions += std::string(box->alias) + " ";
        }
    }
    EXPECT_EQ(captions, "light color: lr lg lb specular color: sr sg sb diffuse color: dr dg db "
                        "ambient color: ar ag ab ");
}

}  // namespace
}  // namespace velmora
