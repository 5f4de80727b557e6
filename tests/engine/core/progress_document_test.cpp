// The progress file: what an export writes reads back exactly, and anything that is not such a
// file is refused with a reason a player can follow, and yields nothing.
#include "engine/core/progress_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace rp {
namespace {

// The keys whose value is a text; the rules take other keys to hold whole numbers. Writer and
// reader are given the same list, since a key written as one kind and read as the other would be
// refused.
const std::vector<std::string_view> kText = {"HasPlaystore"};

// Works on its own copy and orders by key, so that a comparison does not depend on the order in
// which the reader returns the rows.
std::vector<SettingsRow> sorted(std::vector<SettingsRow> rows) {
  std::sort(rows.begin(), rows.end(),
            [](const SettingsRow& a, const SettingsRow& b) { return a.key < b.key; });
  return rows;
}

// Compares row by row in position, so both lists must be in the same order first; see sorted(). An
// absent value differs from a stored 0, because the optionals themselves are compared.
bool same(const std::vector<SettingsRow>& a, const std::vector<SettingsRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].key != b[i].key || a[i].intValue != b[i].intValue ||
        a[i].textValue != b[i].textValue)
      return false;
  }
  return true;
}

// Builds the text of a progress file around the given values. Both parts are pasted in as they
// are, so a case can pass values that are broken JSON, or a header with a field missing or wrong.
// With the default header, document("{}") is a complete file that holds no values.
std::string document(const std::string& values, const std::string& header =
                                                    R"("format": "riverpaddle-progress",
                                                       "formatVersion": 1,
                                                       "gameVersion": "0.16.0")") {
  return "{" + header + R"(, "values": )" + values + "}";
}

TEST(ProgressDocument, WhatIsWrittenReadsBackExactly) {
  // The rows cover what a round trip could lose: both ends of the 32-bit range, a zero, and a text
  // with a two-byte UTF-8 character, a quote and a backslash, the last two of which JSON has to
  // escape.
  const std::vector<SettingsRow> rows = sorted({
      {"TotalScore", 1250, std::nullopt},
      {"controls", 0, std::nullopt},  // a stored 0 is kept, not dropped as absent
      {"car3", 1, std::nullopt},
      {"lowest", std::numeric_limits<int32_t>::min(), std::nullopt},
      {"highest", std::numeric_limits<int32_t>::max(), std::nullopt},
      {"HasPlaystore", std::nullopt, "True \xC3\xBC\"\\"},
  });
  const std::string text = writeProgress(rows, kText, "0.16.0", "2026-12-25T16:40:00Z");
  ProgressDocument doc;
  std::string error;
  ASSERT_TRUE(readProgress(text, kText, doc, error)) << error << "\n" << text;
  EXPECT_TRUE(same(sorted(doc.rows), rows)) << text;
  EXPECT_EQ(doc.gameVersion, "0.16.0");
  EXPECT_EQ(doc.exportedAt, "2026-12-25T16:40:00Z");
}

TEST(ProgressDocument, AValueOfTheOtherKindIsLeftOutOfTheFile) {
  // A key that holds a number for the rules but was once given a text keeps only its number.
  const std::vector<SettingsRow> rows = {{"Sound", 1, "stray"}, {"HasPlaystore", 4, "True"}};
  ProgressDocument doc;
  std::string error;
  ASSERT_TRUE(readProgress(writeProgress(rows, kText, "1", ""), kText, doc, error)) << error;
  // Sound is not in kText, so its 1 stays and "stray" goes; HasPlaystore is, so "True" stays and
  // the 4 goes. The rows are listed in key order because the ones read are sorted before the
  // comparison.
  const std::vector<SettingsRow> expected = {{"HasPlaystore", std::nullopt, "True"},
                                             {"Sound", 1, std::nullopt}};
  EXPECT_TRUE(same(sorted(doc.rows), expected));
}

TEST(ProgressDocument, FilesThatAreNotSavedProgressAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;  // a part of the message
  };
  // A valid header except for its formatVersion, so that each case can add a version of its own,
  // or none.
  const std::string ours = R"("format": "riverpaddle-progress", "gameVersion": "0.16.0")";
  // Most cases are right but for one thing, so that the reason can only come from that. The two
  // range cases lie one past each end of 32 bits, and the long text is one character over
  // kMostTextLength. The "too big" case is a valid document followed by spaces, which JSON allows,
  // so only its size can refuse it. In the UTF-8 case \xC3 opens a two-byte character, and \x28
  // cannot continue one.
  const Case cases[] = {
      {"empty", "", "it is empty"},
      {"not JSON", "TotalScore=9000", "not valid JSON"},
      {"cut short", document(R"({"TotalScore": 12)").substr(0, 80), "not valid JSON"},
      {"a scene file", R"({"objects": []})", "no \"format\""},
      {"a list", "[1, 2, 3]", "no \"format\""},
      {"another format", document("{}", R"("format": "someone-else", "formatVersion": 1)"),
       "its format is \"someone-else\""},
      {"newer format", document("{}", ours + R"(, "formatVersion": 2)"), "newer version"},
      {"huge format version", document("{}", ours + R"(, "formatVersion": 99999999999999999999)"),
       "formatVersion"},
      {"format version 0", document("{}", ours + R"(, "formatVersion": 0)"), "ever wrote"},
      {"no format version", document("{}", ours), "formatVersion is missing"},
      {"no game version",
       document("{}", R"("format": "riverpaddle-progress", "formatVersion": 1)"), "gameVersion"},
      {"unknown field", document("{}", ours + R"(, "formatVersion": 1, "cheat": true)"),
       "\"cheat\""},
      {"no values", R"({"format": "riverpaddle-progress", "formatVersion": 1,
                        "gameVersion": "1"})", "\"values\" are missing"},
      {"text for a number", document(R"({"TotalScore": "lots"})"),
       "\"TotalScore\" is \"lots\", not a whole number"},
      {"fraction", document(R"({"TotalScore": 12.5})"), "not a whole number"},
      {"true for a number", document(R"({"controls": true})"), "not a whole number"},
      {"null", document(R"({"Sound": null})"), "not a whole number"},
      {"a list for a number", document(R"({"car1": [1]})"), "not a whole number"},
      {"past 32 bits", document(R"({"TotalScore": 2147483648})"), "out of the range"},
      {"below 32 bits", document(R"({"TotalScore": -2147483649})"), "out of the range"},
      {"number for the text key", document(R"({"HasPlaystore": 1})"), "not a text"},
      {"a key of nobody's", document(R"({"../../etc/passwd": 1})"), "not a key of the game's"},
      {"an empty key", document(R"({"": 1})"), "not a key of the game's"},
      {"a key with a space", document(R"({"Total Score": 1})"), "not a key of the game's"},
      {"a long key", document("{\"" + std::string(65, 'k') + "\": 1}"), "not a key"},
      {"a long text",
       document("{\"HasPlaystore\": \"" + std::string(kMostTextLength + 1, 't') + "\"}"),
       "far too long"},
      {"too big", document("{}") + std::string(kMostProgressBytes, ' '), "far bigger"},
      {"deep", std::string(300, '[') + std::string(300, ']'), "nests far too deep"},
      {"invalid UTF-8", document("{\"HasPlaystore\": \"\xC3\x28\"}"), "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgressDocument doc;
    // A row left from before: the check below for no rows then shows that a refusal clears the
    // document, not merely that it adds nothing.
    doc.rows.push_back({"left", 1, std::nullopt});
    std::string error;
    EXPECT_FALSE(readProgress(c.text, kText, doc, error));
    // Only a part of the message is looked for, so the wording around it can change without
    // breaking the case.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_TRUE(doc.rows.empty());
  }
}

TEST(ProgressDocument, TooManyValuesAreRefused) {
  std::string values = "{";
  // Counting up to and including the limit makes one key more than is allowed. The names k0, k1
  // and so on are all different, so no key is lost as a duplicate before they are counted.
  for (size_t i = 0; i <= kMostProgressKeys; ++i)
    values += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 1";
  values += "}";
  ProgressDocument doc;
  std::string error;
  EXPECT_FALSE(readProgress(document(values), kText, doc, error));
  EXPECT_NE(error.find("far more than any saved progress"), std::string::npos) << error;
}

}  // namespace
}  // namespace rp
