#pragma once

// Every on-screen text of the program in both languages (slot 1 English, slot 2 Chinese).
//
// Naming: a message box text starts with Msg, any other text with Txt. The caption of one
// control of a window is Txt<Window>_<what it captions> (TxtOptions_SwrMax);
// <Window> is Main (MainWindow), Language (LanguageWindow), Channels (ChannelWindow),
// Options (OptionsWindow), Weather (WeatherWindow) or About (AboutWindow). Call texts::X(lang).
// Texts that exist in one language only are plain string views.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/text/text_entry.h"

namespace halvoric::texts {

// A text entry with a second dimension: item 1..N, then language.
template <std::size_t N>
struct TextEntry2 {
    std::array<TextEntry, N + 1> item;  // item 0 stays empty

    // "" for an item outside 1..N.
    constexpr std::string_view operator()(int i, int lang) const {
        if (i < 1 || i > static_cast<int>(N)) {
            return {};
        }
        return item[static_cast<std::size_t>(i)](lang);
    }
};

// Message boxes and standard buttons.
inline constexpr TextEntry MsgClearAll{{"", "All data will be cleared.", "所有数据将被清空。"}};
inline constexpr TextEntry MsgFileError{{"", "file error.", "文件错误。"}};
inline constexpr TextEntry MsgCannotOpenPort{
    {"", "Cannot Open Communication Port.", "无法打开通信端口。"}};
// The last line of the message above: what the user can do about it.
inline constexpr TextEntry TxtPortAdviceWindow{
    {"",
     "Check that the cable is plugged in and the radio is switched on, or choose the port "
     "under Setup → Communication Port.",
     "请检查编程线是否插好、对讲机是否已开机，或在“设置 → 通讯端口”中选择端口。"}};
inline constexpr TextEntry TxtPortAdviceCli{
    {"",
     "Check that the cable is plugged in and the radio is switched on, or name the port "
     "with --port.",
     "请检查编程线是否插好、对讲机是否已开机，或用 --port 指定端口。"}};
inline constexpr TextEntry MsgReadConfirm{
    {"", "Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"}};
inline constexpr TextEntry MsgWriteConfirm{
    {"", "Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"}};
inline constexpr TextEntry MsgSaveChanges{
    {"", "File has been modify,save it now?", "当前文件已被修改，是否现在保存？"}};
inline constexpr TextEntry MsgOverwrite{
    {"", "file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"}};
inline constexpr TextEntry MsgCheckConnection{
    {"", "Check Connection. Retry or Cancel?", "检测连接。重试或取消？"}};
inline constexpr TextEntry MsgReadDone{{"", "Read Data Completed.", "读取数据完成。"}};
inline constexpr TextEntry MsgWriteDone{{"", "Write Data Completed.", "写入数据完成。"}};
inline constexpr TextEntry MsgModelWrong{{"", "Model type is wrong.", "机型类型错误。"}};
// Second lines of two messages: what the system or the radio said.
// In Chinese the port is named as the Setup menu names it, 通讯端口.
inline constexpr TextEntry TxtNoPortChosen{{"", "No port is chosen.", "未选择通讯端口。"}};
inline constexpr TextEntry TxtNoPortPresent{{"", "No serial port is present.", "未找到通讯端口。"}};
// %1 is the group that owns the device.
inline constexpr TextEntry TxtPortGroupHint{
    {"",
     "Your user must be in the group that owns the port, \"%1\" (usually dialout); add it "
     "and log in again.",
     "当前用户必须属于拥有该端口的用户组“%1”（通常为 dialout）；加入该组后请重新登录。"}};
inline constexpr TextEntry TxtRadioModelIs{{"", "Radio model is", "对讲机机型为"}};
inline constexpr TextEntry MsgFreqOutOfRange{{"", "Frequency is out of range.", "频率超出范围。"}};
inline constexpr TextEntry TxtDataFile{{"", "Data File", "数据文件"}};
inline constexpr TextEntry TxtOK{{"", "&OK", "确定(&O)"}};
inline constexpr TextEntry TxtCancel{{"", "&Cancel", "取消(&C)"}};

// The completion message by operation: 1 = read, 2 = write.
inline constexpr TextEntry2<2> MsgCompletion{{{TextEntry{}, MsgReadDone, MsgWriteDone}}};

// A stored frequency field that is not a number; shown as it stands in both languages.
inline constexpr std::string_view MsgNotIsNumeric = "Not IsNumeric";

// Warnings about functions the radio lacks, shown before a write; English only.
inline constexpr std::string_view MsgToneSquelchInvalid = "CTCSS/DCS Function is invalid,";
inline constexpr std::string_view MsgWeatherInvalid = "TV Function is invalid,";
inline constexpr std::string_view MsgSomeFeaturesWontWork = "Some features will not work.";

// Version management.
inline constexpr TextEntry TxtFirmwareVersionIs{{"", "Firmware version is", "固件版本为"}};
inline constexpr TextEntry TxtSoftwareVersionIs{{"", "programming software is", "写频软件版本为"}};
inline constexpr TextEntry TxtDataFileVersionIs{{"", "DataFile version is", "数据文件版本为"}};
inline constexpr TextEntry MsgIncompatibleVersion{
    {"",
     "incompatible version. It may cause unknown error.To start the corresponding software "
     "version, or not?",
     "版本不兼容，有可能引起未知错误，是否启动对应版本软件？"}};
inline constexpr TextEntry MsgVersionNotFound{
    {"", "Fail to start the software. This version does not exist.",
     "未能启动，不存在此版本软件！"}};
inline constexpr TextEntry MsgUnknownDataVersion{
    {"", "Unknown version Of DataFile!", "未能识别的数据版本!"}};

// Main window menus. rogerBeepAction takes numbered text 10221 instead.
inline constexpr TextEntry TxtMain_File{{"", "&File", "文件(&F)"}};
inline constexpr TextEntry TxtMain_FileNew{{"", "&New", "新建(&N)"}};
inline constexpr TextEntry TxtMain_FileOpen{{"", "&Open", "打开(&O)"}};
inline constexpr TextEntry TxtMain_FileSave{{"", "&Save", "保存(&S)"}};
inline constexpr TextEntry TxtMain_FileSaveAs{{"", "Save &As", "另存为(&A)"}};
inline constexpr TextEntry TxtMain_FilePrint{{"", "&Print", "打印(&P)"}};
inline constexpr TextEntry TxtMain_FileExit{{"", "E&xit", "退出(&X)"}};
inline constexpr TextEntry TxtMain_Edit{{"", "&Edit", "编辑(&E)"}};
inline constexpr TextEntry TxtMain_Channels{{"", "&Channel Information", "信道信息(&C)"}};
inline constexpr TextEntry TxtMain_Options{{"", "&Option Features", "可选功能(&O)"}};
inline constexpr TextEntry TxtMain_WeatherChannels{{"", "&Weather Channel", "气象信道(&W)"}};
inline constexpr TextEntry TxtMain_Program{{"", "&Program", "编程(&P)"}};
inline constexpr TextEntry TxtMain_ReadFromRadio{{"", "&Read from Radio", "从对讲机读取数据(&R)"}};
inline constexpr TextEntry TxtMain_WriteToRadio{{"", "&Write to Radio", "向对讲机写入数据(&W)"}};
// The batch write command keeps its Chinese caption in both languages.
inline constexpr TextEntry TxtMain_BatchWriteToRadio{
    {"", "向多台对讲机写入数据(&M)", "向多台对讲机写入数据(&M)"}};
inline constexpr TextEntry TxtMain_Setup{{"", "&Setup", "设置(&S)"}};
inline constexpr TextEntry TxtMain_CommunicationPort{{"", "&Communication Port", "通讯端口(&C)"}};
inline constexpr TextEntry TxtMain_Language{{"", "&Language Setup", "语言设置(&L)"}};
inline constexpr TextEntry TxtMain_InitialSetting{{"", "&Initial Setting", "初始化设置(&I)"}};
// Channels as CSV, and the recent files of the File menu.
inline constexpr TextEntry TxtMain_ImportCsv{
    {"", "I&mport Channels from CSV...", "从CSV导入信道(&M)..."}};
inline constexpr TextEntry TxtMain_ExportCsv{
    {"", "Ex&port Channels to CSV...", "导出信道到CSV(&P)..."}};
inline constexpr TextEntry TxtCsvFile{{"", "CSV File", "CSV文件"}};
// %1 the line, %2 why.
inline constexpr TextEntry MsgCsvRefused{{"",
                                          "Line %1 of the CSV file: %2\r\nNothing was imported.",
                                          "CSV文件第%1行：%2\r\n未导入任何数据。"}};
// Why the CSV import refuses a line.
inline constexpr TextEntry TxtCsvHeader{{"", "expected the header %1", "应为标题行 %1"}};
inline constexpr TextEntry TxtCsvFieldCount{
    {"", "expected 10 fields, found %1", "应为10个字段，实际为%1个"}};
inline constexpr TextEntry TxtCsvBand{{"", "band '%1' is not CB or HF", "频段“%1”不是CB或HF"}};
inline constexpr TextEntry TxtCsvGroup{
    {"", "group '%1' is not one of A..L or EMG", "组“%1”不是A..L或EMG"}};
inline constexpr TextEntry TxtCsvChannel{
    {"", "channel '%1' is not a number from 1 to 40", "信道“%1”不是1到40之间的数字"}};
inline constexpr TextEntry TxtCsvFreqMissing{{"", "frequency missing", "缺少频率"}};
inline constexpr TextEntry TxtCsvFreqNotNumber{
    {"", "frequency '%1' is not a number", "频率“%1”不是数字"}};
// %1 the frequency, %2 the band, %3 its range.
inline constexpr TextEntry TxtCsvFreqOutside{
    {"", "frequency %1 is outside the %2 band %3", "频率%1超出%2频段%3"}};
inline constexpr TextEntry TxtCsvFreqStep{
    {"", "frequency %1 is not on the 5 kHz channel step (nearest %2)",
     "频率%1不在5 kHz信道步进上（最接近的是%2）"}};
// %1 the column, %2 the value.
inline constexpr TextEntry TxtCsvNotInList{{"", "%1 '%2' is not in the list", "%1“%2”不在列表中"}};
inline constexpr TextEntry TxtCsvRoger{
    {"", "Roger '%1' is not OFF or 1..8", "Roger“%1”不是OFF或1..8"}};
inline constexpr TextEntry TxtCsvRogerInvalid{
    {"", "roger-beep sequence %1 is not valid", "尾音序列%1无效"}};
// %1 the band, %2 the line of the first.
inline constexpr TextEntry TxtCsvSecondEmergency{
    {"", "second EMG row for %1 (first on line %2)", "%1的第二个EMG行（第一个在第%2行）"}};
// %1 the channel, %2 the band, %3 the group, %4 the line of the first.
inline constexpr TextEntry TxtCsvTwice{
    {"", "channel %1 of %2 group %3 is listed twice (first on line %4)",
     "%2 %3组的信道%1出现了两次（第一次在第%4行）"}};
// The status bar after a file command.
inline constexpr TextEntry TxtStatusSaved{{"", "Saved %1", "已保存 %1"}};
inline constexpr TextEntry TxtStatusExported{
    {"", "%1 channels exported to %2", "已导出 %1 个信道到 %2"}};
// %2 the groups, as "CB A, B; HF C".
inline constexpr TextEntry TxtStatusImported{
    {"", "%1 channels imported into %2", "已导入 %1 个信道到 %2"}};
// %1 the file.
inline constexpr TextEntry MsgRecentMissing{
    {"", "\"%1\" no longer exists and is removed from the recent files.",
     "“%1”已不存在，已从最近使用的文件中删除。"}};
// The line under "file error.": why a file could not be used; %1 the file.
inline constexpr TextEntry TxtFileNotRegular{
    {"", "\"%1\" is not a regular file.", "“%1”不是普通文件。"}};
inline constexpr TextEntry TxtFileReadOnly{{"", "\"%1\" is read-only.", "“%1”是只读文件。"}};
inline constexpr TextEntry TxtFileBusy{{"", "Another program is using \"%1\"; try again later.",
                                        "其他程序正在使用“%1”，请稍后再试。"}};
// While another program holds the folder of a file locked; %1 the file.
inline constexpr TextEntry TxtWaitingForLock{
    {"", "Waiting for another program that uses %1…", "正在等待另一个使用 %1 的程序…"}};
// %1 the settings file, %2 the largest size read, in MiB.
inline constexpr TextEntry MsgSettingsTooLarge{
    {"",
     "The settings file \"%1\" is larger than %2 MiB and was not read. The program starts "
     "with its default settings and leaves the file as it is.",
     "设置文件“%1”大于 %2 MiB，未被读取。程序以默认设置启动，该文件保持不变。"}};
inline constexpr TextEntry TxtFileUnconfirmed{
    {"",
     "A save of \"%1\" was cut short and its files do not match its record, so it is not "
     "known which files belong together. Saving the document again sets them aside.",
     "“%1”的一次保存被中断，其文件与记录不符，无法确定哪些文件属于同一份数据。"
     "再次保存文档会将它们移到一旁。"}};
// %2 what the system said.
inline constexpr TextEntry TxtFileSystem{{"", "\"%1\": %2", "“%1”：%2"}};
// A cut-short save whose files do not match its record; %1 the data file.
inline constexpr TextEntry MsgUnconfirmedOldLoaded{
    {"",
     "A save of \"%1\" was cut short and its files do not match its record; the file is "
     "loaded as it was before that save.",
     "“%1”的一次保存被中断，其文件与记录不符；已按该次保存之前的内容载入。"}};
// %2 the names the files were given, one a line.
inline constexpr TextEntry MsgUnconfirmedSetAside{
    {"",
     "A save of \"%1\" was cut short and its files do not match its record. They are kept "
     "as:\r\n%2",
     "“%1”的一次保存被中断，其文件与记录不符，已保留为：\r\n%2"}};
// Before a save overwrites what another program wrote; %1 the data file.
inline constexpr TextEntry MsgChangedOnDisk{
    {"",
     "\"%1\" was changed by another program after it was opened or saved here. Overwrite "
     "those changes?",
     "“%1”在此打开或保存之后已被其他程序修改。是否覆盖这些修改？"}};
// Undo and redo; %1 names the step ("Frequency of CB A 6").
inline constexpr TextEntry TxtMain_Undo{{"", "&Undo", "撤销(&U)"}};
inline constexpr TextEntry TxtMain_Redo{{"", "&Redo", "重做(&R)"}};
inline constexpr TextEntry TxtMain_UndoStep{{"", "&Undo %1", "撤销 %1(&U)"}};
inline constexpr TextEntry TxtMain_RedoStep{{"", "&Redo %1", "重做 %1(&R)"}};
// What an edit changed, for the step name: %1 the control, %2 the place.
inline constexpr TextEntry TxtStepOf{{"", "%2 %1", "%2 %1"}};
inline constexpr TextEntry TxtMain_View{{"", "&View", "视图(&V)"}};
inline constexpr TextEntry TxtMain_TreeView{{"", "Tree &View", "树视图(&V)"}};
inline constexpr TextEntry TxtMain_ViewToolbar{{"", "&Toolbar", "工具栏(&T)"}};
inline constexpr TextEntry TxtMain_ViewStatusBar{{"", "&Status Bar", "状态栏(&S)"}};
inline constexpr TextEntry TxtMain_Window{{"", "&Window", "窗口(&W)"}};
inline constexpr TextEntry TxtMain_WindowCascade{{"", "&Cascade", "层叠(&C)"}};
inline constexpr TextEntry TxtMain_CloseAll{{"", "Close All &Windows", "关闭所有窗口(&W)"}};
inline constexpr TextEntry TxtMain_Help{{"", "&Help", "帮助(&H)"}};
inline constexpr TextEntry TxtMain_HelpAbout{{"", "&About VEX_Halvoric", "关于 VEX_Halvoric(&A)"}};
inline constexpr TextEntry TxtMain_HelpTopic{{"", "&User Guide", "用户指南(&U)"}};
inline constexpr TextEntry TxtGuide_Caption{{"", "User Guide", "用户指南"}};
// Followed by the folders looked in, one a line.
inline constexpr TextEntry TxtGuide_Missing{
    {"", "The user guide is not installed. It was looked for in:", "未安装用户指南。查找位置："}};
// Navigation panel label and tree root; the same in both languages.
inline constexpr TextEntry TxtMain_TreeTitle{{"", "VEX-Halvoric", "VEX-Halvoric"}};

// Other main-window texts.
inline constexpr TextEntry TxtPortLabel{{"", "COM", "通信口"}};
inline constexpr TextEntry TxtCommPort{{"", "Communication Port", "通信端口"}};
// Where ports have no COM number and none is present or chosen.
inline constexpr TextEntry TxtNoPort{{"", "(no port)", "（无端口）"}};
inline constexpr TextEntry TxtFileName{{"", "File Name", "文件名"}};
inline constexpr TextEntry TxtClose{{"", "&Close", "关闭(&C)"}};
inline constexpr TextEntry TxtHelp{{"", "&Help", "帮助(&H)"}};

// Language Setup window.
inline constexpr TextEntry TxtLanguage_Caption{{"", "Language Setup", "语言设置"}};
inline constexpr TextEntry TxtLanguage_Mode{{"", "Language Mode", "语言模式"}};

// Language names, addressed (shown-in language - 1) * 2 + named language; position 0 empty.
inline constexpr std::array<std::string_view, 5> LanguageNames{"", "English", "Chinese", "英语",
                                                               "中文"};

// The extra entry of a list that shows a stored value it has no entry for;
// %1 is the value ("250 Hz (stored)").
inline constexpr TextEntry TxtStoredEntry{{"", "%1 (stored)", "%1（存储值）"}};

// Off/On lists (index 0 = off, 1 = on) and the repeater shift's "OFF".
inline constexpr TextEntry TxtOff{{"", "OFF", "关"}};
inline constexpr TextEntry TxtOn{{"", "ON", "开"}};
inline constexpr TextEntry2<2> TxtOffOn{{{TextEntry{}, TxtOff, TxtOn}}};

// Progress windows.
inline constexpr TextEntry2<2> TxtProgressTitle{
    {{TextEntry{}, TextEntry{{"", "Read data from radio", "从对讲机读取数据"}},
      TextEntry{{"", "Write data to radio", "向对讲机写入数据"}}}}};
inline constexpr TextEntry TxtCompletion{{"", "Completion percentage:", "完成进度:"}};
// The single write's window: why it has no Cancel.
inline constexpr TextEntry TxtWriteNote{
    {"", "Do not unplug the radio until the write is complete.", "写入完成之前请勿拔下对讲机。"}};
inline constexpr TextEntry TxtWritingRadio{{"", "WritingRadio's ID is:", "当前在写的台数："}};
inline constexpr TextEntry TxtBatchSet{{"", "Batch Set", "批处理设置"}};
inline constexpr TextEntry TxtRadioCount{{"", "Radio Count", "对讲机数量"}};

// Channel information window.
inline constexpr TextEntry TxtChannels_Caption{{"", "Channel Information", "信道信息"}};
inline constexpr TextEntry TxtChannels_BandSelect{{"", "Select CB/HF", "模式选择"}};
inline constexpr TextEntry TxtChannels_GroupList{{"", "Band", "组"}};
inline constexpr TextEntry TxtChannels_GridCol0{{"", "CH No.", "信道"}};
inline constexpr TextEntry TxtChannels_GridCol1{{"", "Frequency", "频率"}};
inline constexpr TextEntry TxtChannels_GroupValid{{"", "Group Valid", "组有效"}};
inline constexpr TextEntry TxtChannels_WorkChannel{{"", "Work CHX", "当前工作信道"}};
// Followed by "1" / "2".
inline constexpr TextEntry TxtChannels_EmergencyChannel{{"", "EMG CHX", "紧急信道"}};
// Followed by "1" / "2".
inline constexpr TextEntry TxtChannels_DwChx{{"", "DW CHX", "DW信道"}};
inline constexpr TextEntry TxtChannels_MemChannel{{"", "MEM CHX", "当前MEM信道"}};
inline constexpr TextEntry TxtChannels_GroupName{{"", "Group Name", "组名称"}};
inline constexpr TextEntry TxtChannels_WorkGroup{{"", "Work Group", "工作组"}};
inline constexpr TextEntry TxtChannels_Tsq{{"", "TSQ", "TSQ"}};
inline constexpr TextEntry TxtChannels_Rep{{"", "REP", "REP"}};
inline constexpr TextEntry TxtChannels_Roger{{"", "Roger", "Roger"}};
inline constexpr TextEntry TxtChannels_Public{{"", "Public", "Public"}};
inline constexpr TextEntry TxtChannels_Busy{{"", "BUSY", "BUSY"}};
inline constexpr TextEntry TxtChannels_HiCut{{"", "HI-CUT", "HI-CUT"}};
inline constexpr TextEntry TxtChannels_CommandCheckBand{
    {"", "Check Radio &Band", "检查机器频段(&B)"}};
inline constexpr TextEntry TxtChannels_CommandChannelEdit{{"", "Channel", "信道编辑"}};
// The detail frame's title, followed by the channel number; not translated.
inline constexpr std::string_view TxtChannels_DetailTitle = "More Information -- CH ";

// Optional features window.
inline constexpr TextEntry TxtOptions_Caption{{"", "Optional Features", "可选功能"}};
inline constexpr TextEntry TxtOptions_ShowSqlLevel{{"", "Show SQL Level", "显示SQL等级"}};
inline constexpr TextEntry TxtOptions_ShowVolLevel{{"", "Show VOL Level", "显示VOL等级"}};
inline constexpr TextEntry TxtOptions_ShowMicLevel{{"", "Show MIC Level", "显示MIC等级"}};
inline constexpr TextEntry TxtOptions_ExtensionBand{{"", "Extension Band", "扩展频段"}};
inline constexpr TextEntry TxtOptions_WeatherSignalHold{{"", "TV Signal Hold", "广播信号保持"}};
inline constexpr TextEntry TxtOptions_BeepTone{{"", "Beep Tone", "Beep音"}};
inline constexpr TextEntry TxtOptions_Asq{{"", "ASQ", "ASQ"}};
inline constexpr TextEntry TxtOptions_ShowSwrOnTransmit{
    {"", "Show VSWR Launch", "发射时显示驻波比大小"}};
inline constexpr TextEntry TxtOptions_SwrProtect{{"", "SWR Protect", "驻波保护"}};
inline constexpr TextEntry TxtOptions_BatteryGroup{{"", "Battery Voltage Protect", "电池电压保护"}};
inline constexpr TextEntry TxtOptions_MonitorLevel{{"", "MON", "MON"}};
inline constexpr TextEntry TxtOptions_TimeOutTimer{{"", "TOT", "TOT"}};
inline constexpr TextEntry TxtOptions_WeatherSquelch{{"", "Weather SQL Level", "气象静噪等级"}};
inline constexpr TextEntry TxtOptions_PublicGroup{{"", "Public", "公共信道设置"}};
inline constexpr TextEntry TxtOptions_PublicBusy{{"", "Busy", "Busy"}};
inline constexpr TextEntry TxtOptions_PublicHiCut{{"", "HI-CUT", "HI-CUT"}};
inline constexpr TextEntry TxtOptions_PublicRoger{{"", "Roger", "Roger"}};
inline constexpr TextEntry TxtOptions_BatteryMin{{"", "Min[V]", "Min[V]"}};
inline constexpr TextEntry TxtOptions_BatteryMax{{"", "Max[V]", "Max[V]"}};
inline constexpr TextEntry TxtOptions_SwrMax{{"", "Max", "Max"}};
// First entry of the time-out timer list; note the spelling "Off", not "OFF".
inline constexpr TextEntry TxtOptions_TotOff{{"", "Off", "关"}};
// Tooltip of a box that clamps what is typed: its lowest and highest value.
inline constexpr TextEntry TxtOptions_RangeTip{
    {"", "From %1 to %2; a value outside is taken as the nearer limit",
     "%1 至 %2；超出范围的值取较近的界限"}};

// Weather (broadcast) channel window.
inline constexpr TextEntry TxtWeather_Caption{{"", "Weather Channel", "气象信道"}};
inline constexpr TextEntry TxtWeather_CurrentChannel{
    {"", "Current Weather Channel", "当前气象信道"}};
inline constexpr TextEntry TxtWeather_GridCol0{{"", "CH No.", "信道"}};
inline constexpr TextEntry TxtWeather_GridCol1{{"", "Frequency", "频率"}};
inline constexpr TextEntry TxtWeather_GridCol2{{"", "OFF/ON", "关/开"}};
inline constexpr TextEntry TxtWeather_GridCol3{{"", "W/N", "带宽"}};
inline constexpr TextEntry TxtWeather_Narrow{{"", "Narrow", "窄带"}};
inline constexpr TextEntry TxtWeather_Wide{{"", "Wide", "宽带"}};
// The weather bandwidth list: index 0 = narrow, 1 = wide.
inline constexpr TextEntry2<2> TxtWeather_Bandwidth{
    {{TextEntry{}, TxtWeather_Narrow, TxtWeather_Wide}}};
// Tooltip of the frequency editor; %1 and %2 the limits a typed frequency is clamped to.
inline constexpr TextEntry TxtWeather_FreqRange{
    {"", "%1 - %2 MHz; a frequency outside is set to the nearer limit",
     "%1 - %2 MHz；超出范围的频率取较近的界限"}};
// Undo step of the current weather channel list.
inline constexpr TextEntry TxtWeather_CurrentStep{{"", "Weather current channel", "气象当前信道"}};

// About windows: English is the English window's design text, Chinese the Chinese window's.
inline constexpr TextEntry TxtAbout_Caption{{"", "About VEX_Halvoric", "关于 VEX_Halvoric"}};
inline constexpr TextEntry TxtAbout_ForRadio{
    {"", "FOR VEX-Halvoric RADIO", "用于 VEX-Halvoric 机型"}};
inline constexpr TextEntry TxtAbout_Description{
    {"", "VEX_Halvoric RADIO PROGRAMMING SOFTWARE", "VEX_Halvoric 对讲机编程软件 "}};
inline constexpr TextEntry TxtAbout_VersionPrefix{{"", "Version ", "版本 "}};
inline constexpr TextEntry TxtAbout_Title{{"", "VEX_Halvoric", "VEX_Halvoric"}};

// One text entry with its name, for walking every entry.
struct NamedEntry {
    std::string_view name;
    const TextEntry* entry;
};

// The roger-beep window.
inline constexpr TextEntry TxtRogerBeep_Caption{{"", "Roger Beep", "RB音"}};
// A sequence's tab, before its number.
inline constexpr TextEntry TxtRogerBeep_Sequence{{"", "RB Tone", "RB音"}};
inline constexpr TextEntry TxtRogerBeep_RepeatCount{{"", "Recycle Times", "循环次数"}};
inline constexpr TextEntry TxtRogerBeep_Interval{{"", "Inter Time[ms]", "间隔时间[ms]"}};
inline constexpr TextEntry TxtRogerBeep_Frequency{{"", "Frequency[Hz]", "频率[Hz]"}};
inline constexpr TextEntry TxtRogerBeep_Length{{"", "Tone Long[ms]", "音长[ms]"}};
inline constexpr TextEntry TxtRogerBeep_Play{{"", "&Play", "播放(&P)"}};
inline constexpr TextEntry TxtRogerBeep_Stop{{"", "&Stop", "停止(&S)"}};
// The first entries of the repeat-count and the frequency lists.
inline constexpr TextEntry TxtRogerBeep_Off{{"", "Off", "关"}};
inline constexpr TextEntry TxtRogerBeep_None{{"", "None", "无"}};
// The fourteen steps of a sequence, first to last.
inline constexpr std::array<TextEntry, 14> TxtRogerBeep_Steps{{
    {{"", "First Tone", "第一个音"}},
    {{"", "Second Tone", "第二个音"}},
    {{"", "Third Tone", "第三个音"}},
    {{"", "Fourth Tone", "第四个音"}},
    {{"", "Fifth Tone", "第五个音"}},
    {{"", "Sixth Tone", "第六个音"}},
    {{"", "Seventh Tone", "第七个音"}},
    {{"", "Eighth Tone", "第八个音"}},
    {{"", "Ninth Tone", "第九个音"}},
    {{"", "Tenth Tone", "第十个音"}},
    {{"", "Eleventh Tone", "第十一个音"}},
    {{"", "Twelfth Tone", "第十二个音"}},
    {{"", "Thirteenth Tone", "第十三个音"}},
    {{"", "Fourteenth Tone", "第十四个音"}},
}};

// Numbered texts of the main window's roger-beep command and tree node.
struct NumberedEntry {
    int number;
    TextEntry text;
};

inline constexpr std::array<NumberedEntry, 2> NumberedTexts{{
    {10221, {{"", "&Roger Beep", "RB音(&R)"}}},
    {12014, {{"", "Roger Beep", "RB音"}}},
}};

// Play in the roger-beep window when the system has no sound output.
inline constexpr TextEntry MsgNoSoundDevice{
    {"", "No sound output device was found. The roger beep cannot be played.",
     "未找到声音输出设备，无法播放RB音。"}};

// The numbered text in a language (2 Chinese, anything else English); "" for an unknown number.
constexpr std::string_view NumberedText(int number, int lang) {
    for (const auto& e : NumberedTexts) {
        if (e.number == number) {
            return e.text(lang);
        }
    }
    return {};
}

// "Read Data Completed." for op 1, "Write Data Completed." for op 2, "" otherwise.
constexpr std::string_view CompletionMessage(int op, int lang) {
    return MsgCompletion(op, lang);
}

// The name of language `named` shown in language `shownIn` (both 1 or 2); "" otherwise.
constexpr std::string_view LanguageName(int shownIn, int named) {
    if (shownIn < 1 || shownIn > 2 || named < 1 || named > 2) {
        return {};
    }
    return LanguageNames[static_cast<std::size_t>((shownIn - 1) * 2 + named)];
}

// Every single text entry above, by name.
inline constexpr std::array AllEntries{
    NamedEntry{"MsgClearAll", &MsgClearAll},
    NamedEntry{"MsgFileError", &MsgFileError},
    NamedEntry{"MsgCannotOpenPort", &MsgCannotOpenPort},
    NamedEntry{"MsgReadConfirm", &MsgReadConfirm},
    NamedEntry{"MsgWriteConfirm", &MsgWriteConfirm},
    NamedEntry{"MsgSaveChanges", &MsgSaveChanges},
    NamedEntry{"MsgOverwrite", &MsgOverwrite},
    NamedEntry{"MsgCheckConnection", &MsgCheckConnection},
    NamedEntry{"MsgReadDone", &MsgReadDone},
    NamedEntry{"MsgWriteDone", &MsgWriteDone},
    NamedEntry{"MsgModelWrong", &MsgModelWrong},
    NamedEntry{"TxtNoPortChosen", &TxtNoPortChosen},
    NamedEntry{"TxtNoPortPresent", &TxtNoPortPresent},
    NamedEntry{"TxtPortGroupHint", &TxtPortGroupHint},
    NamedEntry{"TxtRadioModelIs", &TxtRadioModelIs},
    NamedEntry{"MsgFreqOutOfRange", &MsgFreqOutOfRange},
    NamedEntry{"TxtDataFile", &TxtDataFile},
    NamedEntry{"TxtOK", &TxtOK},
    NamedEntry{"TxtCancel", &TxtCancel},
    NamedEntry{"TxtFirmwareVersionIs", &TxtFirmwareVersionIs},
    NamedEntry{"TxtSoftwareVersionIs", &TxtSoftwareVersionIs},
    NamedEntry{"TxtDataFileVersionIs", &TxtDataFileVersionIs},
    NamedEntry{"MsgIncompatibleVersion", &MsgIncompatibleVersion},
    NamedEntry{"MsgVersionNotFound", &MsgVersionNotFound},
    NamedEntry{"MsgUnknownDataVersion", &MsgUnknownDataVersion},
    NamedEntry{"TxtMain_File", &TxtMain_File},
    NamedEntry{"TxtMain_FileNew", &TxtMain_FileNew},
    NamedEntry{"TxtMain_FileOpen", &TxtMain_FileOpen},
    NamedEntry{"TxtMain_FileSave", &TxtMain_FileSave},
    NamedEntry{"TxtMain_FileSaveAs", &TxtMain_FileSaveAs},
    NamedEntry{"TxtMain_FilePrint", &TxtMain_FilePrint},
    NamedEntry{"TxtMain_FileExit", &TxtMain_FileExit},
    NamedEntry{"TxtMain_Edit", &TxtMain_Edit},
    NamedEntry{"TxtMain_Channels", &TxtMain_Channels},
    NamedEntry{"TxtMain_Options", &TxtMain_Options},
    NamedEntry{"TxtMain_WeatherChannels", &TxtMain_WeatherChannels},
    NamedEntry{"TxtMain_Program", &TxtMain_Program},
    NamedEntry{"TxtMain_ReadFromRadio", &TxtMain_ReadFromRadio},
    NamedEntry{"TxtMain_WriteToRadio", &TxtMain_WriteToRadio},
    NamedEntry{"TxtMain_BatchWriteToRadio", &TxtMain_BatchWriteToRadio},
    NamedEntry{"TxtMain_Setup", &TxtMain_Setup},
    NamedEntry{"TxtMain_CommunicationPort", &TxtMain_CommunicationPort},
    NamedEntry{"TxtMain_Language", &TxtMain_Language},
    NamedEntry{"TxtMain_InitialSetting", &TxtMain_InitialSetting},
    NamedEntry{"TxtMain_View", &TxtMain_View},
    NamedEntry{"TxtMain_TreeView", &TxtMain_TreeView},
    NamedEntry{"TxtMain_ViewToolbar", &TxtMain_ViewToolbar},
    NamedEntry{"TxtMain_ViewStatusBar", &TxtMain_ViewStatusBar},
    NamedEntry{"TxtMain_Window", &TxtMain_Window},
    NamedEntry{"TxtMain_WindowCascade", &TxtMain_WindowCascade},
    NamedEntry{"TxtMain_CloseAll", &TxtMain_CloseAll},
    NamedEntry{"TxtMain_Help", &TxtMain_Help},
    NamedEntry{"TxtMain_HelpAbout", &TxtMain_HelpAbout},
    NamedEntry{"TxtMain_HelpTopic", &TxtMain_HelpTopic},
    NamedEntry{"TxtGuide_Caption", &TxtGuide_Caption},
    NamedEntry{"TxtGuide_Missing", &TxtGuide_Missing},
    NamedEntry{"TxtMain_TreeTitle", &TxtMain_TreeTitle},
    NamedEntry{"TxtPortLabel", &TxtPortLabel},
    NamedEntry{"TxtCommPort", &TxtCommPort},
    NamedEntry{"TxtNoPort", &TxtNoPort},
    NamedEntry{"TxtFileName", &TxtFileName},
    NamedEntry{"TxtClose", &TxtClose},
    NamedEntry{"TxtHelp", &TxtHelp},
    NamedEntry{"MsgNoSoundDevice", &MsgNoSoundDevice},
    NamedEntry{"TxtLanguage_Caption", &TxtLanguage_Caption},
    NamedEntry{"TxtLanguage_Mode", &TxtLanguage_Mode},
    NamedEntry{"TxtStoredEntry", &TxtStoredEntry},
    NamedEntry{"TxtOff", &TxtOff},
    NamedEntry{"TxtOn", &TxtOn},
    NamedEntry{"TxtCompletion", &TxtCompletion},
    NamedEntry{"TxtWriteNote", &TxtWriteNote},
    NamedEntry{"TxtWritingRadio", &TxtWritingRadio},
    NamedEntry{"TxtBatchSet", &TxtBatchSet},
    NamedEntry{"TxtRadioCount", &TxtRadioCount},
    NamedEntry{"TxtChannels_Caption", &TxtChannels_Caption},
    NamedEntry{"TxtChannels_BandSelect", &TxtChannels_BandSelect},
    NamedEntry{"TxtChannels_GroupList", &TxtChannels_GroupList},
    NamedEntry{"TxtChannels_GridCol0", &TxtChannels_GridCol0},
    NamedEntry{"TxtChannels_GridCol1", &TxtChannels_GridCol1},
    NamedEntry{"TxtChannels_GroupValid", &TxtChannels_GroupValid},
    NamedEntry{"TxtChannels_WorkChannel", &TxtChannels_WorkChannel},
    NamedEntry{"TxtChannels_EmergencyChannel", &TxtChannels_EmergencyChannel},
    NamedEntry{"TxtChannels_DwChx", &TxtChannels_DwChx},
    NamedEntry{"TxtChannels_MemChannel", &TxtChannels_MemChannel},
    NamedEntry{"TxtChannels_GroupName", &TxtChannels_GroupName},
    NamedEntry{"TxtChannels_WorkGroup", &TxtChannels_WorkGroup},
    NamedEntry{"TxtChannels_Tsq", &TxtChannels_Tsq},
    NamedEntry{"TxtChannels_Rep", &TxtChannels_Rep},
    NamedEntry{"TxtChannels_Roger", &TxtChannels_Roger},
    NamedEntry{"TxtChannels_Public", &TxtChannels_Public},
    NamedEntry{"TxtChannels_Busy", &TxtChannels_Busy},
    NamedEntry{"TxtChannels_HiCut", &TxtChannels_HiCut},
    NamedEntry{"TxtChannels_CommandCheckBand", &TxtChannels_CommandCheckBand},
    NamedEntry{"TxtChannels_CommandChannelEdit", &TxtChannels_CommandChannelEdit},
    NamedEntry{"TxtOptions_Caption", &TxtOptions_Caption},
    NamedEntry{"TxtOptions_ShowSqlLevel", &TxtOptions_ShowSqlLevel},
    NamedEntry{"TxtOptions_ShowVolLevel", &TxtOptions_ShowVolLevel},
    NamedEntry{"TxtOptions_ShowMicLevel", &TxtOptions_ShowMicLevel},
    NamedEntry{"TxtOptions_ExtensionBand", &TxtOptions_ExtensionBand},
    NamedEntry{"TxtOptions_WeatherSignalHold", &TxtOptions_WeatherSignalHold},
    NamedEntry{"TxtOptions_BeepTone", &TxtOptions_BeepTone},
    NamedEntry{"TxtOptions_Asq", &TxtOptions_Asq},
    NamedEntry{"TxtOptions_ShowSwrOnTransmit", &TxtOptions_ShowSwrOnTransmit},
    NamedEntry{"TxtOptions_SwrProtect", &TxtOptions_SwrProtect},
    NamedEntry{"TxtOptions_BatteryGroup", &TxtOptions_BatteryGroup},
    NamedEntry{"TxtOptions_MonitorLevel", &TxtOptions_MonitorLevel},
    NamedEntry{"TxtOptions_TimeOutTimer", &TxtOptions_TimeOutTimer},
    NamedEntry{"TxtOptions_WeatherSquelch", &TxtOptions_WeatherSquelch},
    NamedEntry{"TxtOptions_PublicGroup", &TxtOptions_PublicGroup},
    NamedEntry{"TxtOptions_PublicBusy", &TxtOptions_PublicBusy},
    NamedEntry{"TxtOptions_PublicHiCut", &TxtOptions_PublicHiCut},
    NamedEntry{"TxtOptions_PublicRoger", &TxtOptions_PublicRoger},
    NamedEntry{"TxtOptions_BatteryMin", &TxtOptions_BatteryMin},
    NamedEntry{"TxtOptions_BatteryMax", &TxtOptions_BatteryMax},
    NamedEntry{"TxtOptions_SwrMax", &TxtOptions_SwrMax},
    NamedEntry{"TxtOptions_TotOff", &TxtOptions_TotOff},
    NamedEntry{"TxtOptions_RangeTip", &TxtOptions_RangeTip},
    NamedEntry{"TxtWeather_Caption", &TxtWeather_Caption},
    NamedEntry{"TxtWeather_CurrentChannel", &TxtWeather_CurrentChannel},
    NamedEntry{"TxtWeather_GridCol0", &TxtWeather_GridCol0},
    NamedEntry{"TxtWeather_GridCol1", &TxtWeather_GridCol1},
    NamedEntry{"TxtWeather_GridCol2", &TxtWeather_GridCol2},
    NamedEntry{"TxtWeather_GridCol3", &TxtWeather_GridCol3},
    NamedEntry{"TxtWeather_Narrow", &TxtWeather_Narrow},
    NamedEntry{"TxtWeather_Wide", &TxtWeather_Wide},
    NamedEntry{"TxtWeather_FreqRange", &TxtWeather_FreqRange},
    NamedEntry{"TxtWeather_CurrentStep", &TxtWeather_CurrentStep},
    NamedEntry{"TxtRogerBeep_Caption", &TxtRogerBeep_Caption},
    NamedEntry{"TxtRogerBeep_Sequence", &TxtRogerBeep_Sequence},
    NamedEntry{"TxtRogerBeep_RepeatCount", &TxtRogerBeep_RepeatCount},
    NamedEntry{"TxtRogerBeep_Interval", &TxtRogerBeep_Interval},
    NamedEntry{"TxtRogerBeep_Frequency", &TxtRogerBeep_Frequency},
    NamedEntry{"TxtRogerBeep_Length", &TxtRogerBeep_Length},
    NamedEntry{"TxtRogerBeep_Play", &TxtRogerBeep_Play},
    NamedEntry{"TxtRogerBeep_Stop", &TxtRogerBeep_Stop},
    NamedEntry{"TxtRogerBeep_Off", &TxtRogerBeep_Off},
    NamedEntry{"TxtRogerBeep_None", &TxtRogerBeep_None},
    NamedEntry{"TxtAbout_Caption", &TxtAbout_Caption},
    NamedEntry{"TxtAbout_ForRadio", &TxtAbout_ForRadio},
    NamedEntry{"TxtAbout_Description", &TxtAbout_Description},
    NamedEntry{"TxtAbout_VersionPrefix", &TxtAbout_VersionPrefix},
    NamedEntry{"TxtAbout_Title", &TxtAbout_Title},
};

}  // namespace halvoric::texts

namespace halvoric {
using texts::CompletionMessage;
using texts::NumberedText;
}  // namespace halvoric
