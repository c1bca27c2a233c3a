/*
 * Pins the exact English and Chinese wording, line breaks included, of the confirmations, errors
 * and version labels a user sees most. Each table entry is called with a language index and
 * compared against the expected text.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/text/language.h"
#include "engine/text/texts.h"

using namespace halvoric;

namespace {

// The texts a user reads most, written out as they must appear on screen: a
// reworded table entry fails here even where other tests compare a prompt
// with the same table.
struct Literal {
    const char* name;
    // A reference, so each case reads the table entry itself.
    const TextEntry& entry;
    std::string_view english;
    std::string_view chinese;
};

// Each case is traced by name, so a failure says which message changed.
TEST(MessageLiterals, MostSeenMessagesReadExactlyInBothLanguages) {
    using namespace texts;
    const Literal cases[] = {
        {"read confirmation", MsgReadConfirm, "Read data from radio.\r\nDo you wish continue?",
         "从对讲机读取数据。\r\n是否继续？"},
        {"write confirmation", MsgWriteConfirm, "Write data to radio.\r\nDo you wish continue?",
         "向对讲机写入数据。\r\n是否继续？"},
        {"check connection", MsgCheckConnection, "Check Connection. Retry or Cancel?",
         "检测连接。重试或取消？"},
        {"model wrong", MsgModelWrong, "Model type is wrong.", "机型类型错误。"},
        {"read done", MsgReadDone, "Read Data Completed.", "读取数据完成。"},
        {"write done", MsgWriteDone, "Write Data Completed.", "写入数据完成。"},
        {"save question", MsgSaveChanges, "File has been modify,save it now?",
         "当前文件已被修改，是否现在保存？"},
        {"file error", MsgFileError, "file error.", "文件错误。"},
        {"port", MsgCannotOpenPort, "Cannot Open Communication Port.", "无法打开通信端口。"},
        {"clear all", MsgClearAll, "All data will be cleared.", "所有数据将被清空。"},
        {"overwrite", MsgOverwrite, "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
        {"incompatible version", MsgIncompatibleVersion,
         "incompatible version. It may cause unknown error.To start the corresponding software "
         "version, or not?",
         "版本不兼容，有可能引起未知错误，是否启动对应版本软件？"},
        {"version not found", MsgVersionNotFound,
         "Fail to start the software. This version does not exist.",
         "未能启动，不存在此版本软件！"},
        {"unknown data version", MsgUnknownDataVersion, "Unknown version Of DataFile!",
         "未能识别的数据版本!"},
        {"firmware label", TxtFirmwareVersionIs, "Firmware version is", "固件版本为"},
        {"software label", TxtSoftwareVersionIs, "programming software is", "写频软件版本为"},
        {"data file label", TxtDataFileVersionIs, "DataFile version is", "数据文件版本为"},
    };
    for (const Literal& c : cases) {
        SCOPED_TRACE(c.name);
        // Both languages are compared, so a change to either text fails.
        EXPECT_EQ(c.entry(kEnglish), c.english);
        EXPECT_EQ(c.entry(kChinese), c.chinese);
    }
    // Index 1 picks the read completion and 2 the write completion, matching MsgReadDone and
    // MsgWriteDone above.
    EXPECT_EQ(CompletionMessage(1, kEnglish), "Read Data Completed.");
    EXPECT_EQ(CompletionMessage(2, kChinese), "写入数据完成。");
    // These three take no language and are compared directly with their English text.
    EXPECT_EQ(MsgToneSquelchInvalid, "CTCSS/DCS Function is invalid,");
    EXPECT_EQ(MsgWeatherInvalid, "TV Function is invalid,");
    EXPECT_EQ(MsgSomeFeaturesWontWork, "Some features will not work.");
}

}  // namespace
