#pragma once

#include <string_view>

// What each voice clip says, and the ids of the detailed speech's words.
//
// Ids 200..290: the refusal sound, then five volume sets of the 18 words of
// the board (black, white, rows 1..8, columns A..H), set v from 201 + 18v.
// Ids 291..650: five volume sets of the 72 words of the detailed speech
// (the words below, then the numbers 0..64), set v from 291 + 72v.
// Ids 651..665: five volume sets of the 3 words of the game record's
// commands (hint, take back, replay), set v from 651 + 3v. In each, set v is
// the recordings of res/voice/ made v + 1 times louder at build time. Each
// word is recorded once, as the file `file`.wav.

struct VoiceWord {
    const char* file;  // the recording in res/voice/, without ".wav"
    const char* words; // what it says
};

inline constexpr char kRefusalWords[] = "（エラー音）";

inline constexpr VoiceWord kBoardWords[] = {
    {"black", "くろ"}, {"white", "しろ"}, {"row1", "いち"},   {"row2", "に"},     {"row3", "さん"},
    {"row4", "よん"},  {"row5", "ご"},    {"row6", "ろく"},   {"row7", "なな"},   {"row8", "はち"},
    {"colA", "エー"},  {"colB", "ビー"},  {"colC", "シー"},   {"colD", "ディー"}, {"colE", "イー"},
    {"colF", "エフ"},  {"colG", "ジー"},  {"colH", "エイチ"},
};
inline constexpr int kBoardWordCount = sizeof kBoardWords / sizeof kBoardWords[0];

// The board's words, by their place in a set.
enum BoardWord : int {
    WORD_BLACK,
    WORD_WHITE,
    WORD_ROW_1,                     // rows 1..8 follow in order
    WORD_COLUMN_A = WORD_ROW_1 + 8, // columns A..H follow in order
};
static_assert(kBoardWordCount == WORD_COLUMN_A + 8);
static_assert(std::string_view(kBoardWords[WORD_BLACK].file) == "black" &&
              std::string_view(kBoardWords[WORD_WHITE].file) == "white" &&
              std::string_view(kBoardWords[WORD_ROW_1].file) == "row1" &&
              std::string_view(kBoardWords[WORD_COLUMN_A].file) == "colA");

// The detailed speech's words, by their place in a set.
enum DetailWord : int {
    WORD_PASS,     // パス
    WORD_COMPUTER, // コンピューター
    WORD_YOU,      // あなた
    WORD_YOU_WIN,  // あなたの勝ち
    WORD_YOU_LOSE, // あなたの負け
    WORD_DRAW,     // ひきわけ
    WORD_NONE,     // なし
    WORD_NUMBER_0, // the numbers 0..64 follow, each a whole word
};
inline constexpr int kLargestNumberWord = 64;

inline constexpr VoiceWord kDetailWords[] = {
    {"pass", "パス"},
    {"computer", "コンピューター"},
    {"you", "あなた"},
    {"you-win", "あなたの勝ち"},
    {"you-lose", "あなたの負け"},
    {"draw", "ひきわけ"},
    {"none", "なし"},
    {"n0", "ゼロ"},
    {"n1", "いち"},
    {"n2", "に"},
    {"n3", "さん"},
    {"n4", "よん"},
    {"n5", "ご"},
    {"n6", "ろく"},
    {"n7", "なな"},
    {"n8", "はち"},
    {"n9", "きゅう"},
    {"n10", "じゅう"},
    {"n11", "じゅういち"},
    {"n12", "じゅうに"},
    {"n13", "じゅうさん"},
    {"n14", "じゅうよん"},
    {"n15", "じゅうご"},
    {"n16", "じゅうろく"},
    {"n17", "じゅうなな"},
    {"n18", "じゅうはち"},
    {"n19", "じゅうきゅう"},
    {"n20", "にじゅう"},
    {"n21", "にじゅういち"},
    {"n22", "にじゅうに"},
    {"n23", "にじゅうさん"},
    {"n24", "にじゅうよん"},
    {"n25", "にじゅうご"},
    {"n26", "にじゅうろく"},
    {"n27", "にじゅうなな"},
    {"n28", "にじゅうはち"},
    {"n29", "にじゅうきゅう"},
    {"n30", "さんじゅう"},
    {"n31", "さんじゅういち"},
    {"n32", "さんじゅうに"},
    {"n33", "さんじゅうさん"},
    {"n34", "さんじゅうよん"},
    {"n35", "さんじゅうご"},
    {"n36", "さんじゅうろく"},
    {"n37", "さんじゅうなな"},
    {"n38", "さんじゅうはち"},
    {"n39", "さんじゅうきゅう"},
    {"n40", "よんじゅう"},
    {"n41", "よんじゅういち"},
    {"n42", "よんじゅうに"},
    {"n43", "よんじゅうさん"},
    {"n44", "よんじゅうよん"},
    {"n45", "よんじゅうご"},
    {"n46", "よんじゅうろく"},
    {"n47", "よんじゅうなな"},
    {"n48", "よんじゅうはち"},
    {"n49", "よんじゅうきゅう"},
    {"n50", "ごじゅう"},
    {"n51", "ごじゅういち"},
    {"n52", "ごじゅうに"},
    {"n53", "ごじゅうさん"},
    {"n54", "ごじゅうよん"},
    {"n55", "ごじゅうご"},
    {"n56", "ごじゅうろく"},
    {"n57", "ごじゅうなな"},
    {"n58", "ごじゅうはち"},
    {"n59", "ごじゅうきゅう"},
    {"n60", "ろくじゅう"},
    {"n61", "ろくじゅういち"},
    {"n62", "ろくじゅうに"},
    {"n63", "ろくじゅうさん"},
    {"n64", "ろくじゅうよん"},
};
inline constexpr int kDetailWordCount = sizeof kDetailWords / sizeof kDetailWords[0];
static_assert(kDetailWordCount == WORD_NUMBER_0 + kLargestNumberWord + 1);

// The words of the game record's commands, by their place in a set.
enum RecordWord : int {
    WORD_HINT, // ヒント
    WORD_UNDO, // 元に戻す
    WORD_REDO, // やり直し
};

inline constexpr VoiceWord kRecordWords[] = {
    {"hint", "ヒント"},
    {"undo", "元に戻す"},
    {"redo", "やり直し"},
};
inline constexpr int kRecordWordCount = sizeof kRecordWords / sizeof kRecordWords[0];
static_assert(kRecordWordCount == WORD_REDO + 1);

inline constexpr int kVoiceVolumeLevels = 5;
inline constexpr int kRefusalClip = 200;
inline constexpr int kFirstBoardClip = kRefusalClip + 1;
inline constexpr int kFirstDetailClip = kFirstBoardClip + kVoiceVolumeLevels * kBoardWordCount;
static_assert(kFirstDetailClip == 291);
inline constexpr int kLastDetailClip = kFirstDetailClip + kVoiceVolumeLevels * kDetailWordCount - 1;
inline constexpr int kFirstRecordClip = kLastDetailClip + 1;
static_assert(kFirstRecordClip == 651);
inline constexpr int kLastClip = kFirstRecordClip + kVoiceVolumeLevels * kRecordWordCount - 1;

// The clip of a board word at volume level `level` (0..4).
constexpr int BoardClip(int level, int word) {
    return kFirstBoardClip + kBoardWordCount * level + word;
}
// The clip of a detailed-speech word at volume level `level` (0..4).
constexpr int DetailClip(int level, int word) {
    return kFirstDetailClip + kDetailWordCount * level + word;
}
// The clip of the number `number` (0..64) at volume level `level`.
constexpr int NumberClip(int level, int number) {
    return DetailClip(level, WORD_NUMBER_0 + number);
}

// The clip of a word of the game record's commands at volume level `level`.
constexpr int RecordClip(int level, int word) {
    return kFirstRecordClip + kRecordWordCount * level + word;
}

// What clip `id` says, or nothing for an id that is no clip of the program.
constexpr const char* ClipWords(int id) {
    if (id == kRefusalClip)
        return kRefusalWords;
    if (id >= kFirstBoardClip && id < kFirstDetailClip)
        return kBoardWords[(id - kFirstBoardClip) % kBoardWordCount].words;
    if (id >= kFirstDetailClip && id <= kLastDetailClip)
        return kDetailWords[(id - kFirstDetailClip) % kDetailWordCount].words;
    if (id >= kFirstRecordClip && id <= kLastClip)
        return kRecordWords[(id - kFirstRecordClip) % kRecordWordCount].words;
    return nullptr;
}
