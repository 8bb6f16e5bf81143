#pragma once

#include "framework/ResourceTypes.h"
#include "res/CommandIds.h"

// The main window's menu bar (resource IDR_MAINFRAME). Positions count
// separators: in the Voice menu, Volume is 0, Line guide 1, the stone-only
// item 3 and the two speech modes 5 and 6; in the Settings menu, Level is 0.
// The game record's pop-up comes last, after Help.
namespace menu_bar {

inline constexpr MenuTemplateItem kGame[] = {
    MenuCommand("黒先手で開始\tCtrl+B(&B)", ID_GAME_BLACK_FIRST),
    MenuCommand("白後手で開始\tCtrl+W(&W)", ID_GAME_WHITE_SECOND),
    MenuSeparator(),
    MenuCommand("終了(&X)", ID_APP_EXIT),
};

inline constexpr MenuTemplateItem kVolume[] = {
    MenuCommand("上げる\tCtrl+U(&U)", ID_VOICE_VOLUME_UP),
    MenuCommand("下げる\tCtrl+D(&D)", ID_VOICE_VOLUME_DOWN),
};

// The texts name the Ctrl combinations; Shift works as well.
inline constexpr MenuTemplateItem kLineGuide[] = {
    MenuCommand("上\tCtrl+↑", ID_GUIDE_UP),
    MenuCommand("右斜め上\tCtrl+F8", ID_GUIDE_UP_RIGHT),
    MenuCommand("右\tCtrl+→", ID_GUIDE_RIGHT),
    MenuCommand("右斜め下\tCtrl+F7", ID_GUIDE_DOWN_RIGHT),
    MenuCommand("下\tCtrl+↓", ID_GUIDE_DOWN),
    MenuCommand("左斜め下\tCtrl+F6", ID_GUIDE_DOWN_LEFT),
    MenuCommand("左\tCtrl+←", ID_GUIDE_LEFT),
    MenuCommand("左斜め上\tCtrl+F5", ID_GUIDE_UP_LEFT),
    MenuSeparator(),
    MenuCheckCommand("最後までガイド\tCtrl+E(&E)", ID_GUIDE_TO_EDGE),
};

inline constexpr MenuTemplateItem kVoice[] = {
    MenuPopup("音量(&P)", kVolume),
    MenuPopup("ラインガイド(&L)", kLineGuide),
    MenuSeparator(),
    MenuCheckCommand("石情報のみガイド\tF4", ID_VOICE_STONE_ONLY),
    MenuSeparator(),
    MenuCheckCommand("キーで読み上げを中断(&I)", ID_VOICE_INTERRUPT_ON_KEY),
    MenuCheckCommand("詳しい読み上げ(&M)", ID_VOICE_DETAILED),
};

// No level carries a check mark: the window title names the level. 最強
// comes after the designed three, below a line, so that their places (and
// the keys a player presses for them) stay as they were.
inline constexpr MenuTemplateItem kLevel[] = {
    MenuCommand("強い", ID_LEVEL_STRONG),    MenuCommand("普通", ID_LEVEL_NORMAL),
    MenuCommand("弱い", ID_LEVEL_WEAK),      MenuSeparator(),
    MenuCommand("最強", ID_LEVEL_STRONGEST),
};

inline constexpr MenuTemplateItem kSettings[] = {
    MenuPopup("レベル(&L)", kLevel),
    MenuSeparator(),
    MenuCheckCommand("カーソル移動を許可\tF3", ID_SETTINGS_CURSOR_FOLLOW),
};

inline constexpr MenuTemplateItem kHelp[] = {
    MenuCommand("バージョン情報(&A)...", ID_APP_ABOUT),
    MenuCommand("遊び方\tF1", ID_HELP_HOW_TO_PLAY),
};

// The game record: taking moves back and replaying them, the hint, the
// moves heard again, and the record on the clipboard.
inline constexpr MenuTemplateItem kRecord[] = {
    MenuCommand("元に戻す\tCtrl+Z(&U)", ID_RECORD_UNDO),
    MenuCommand("やり直し\tCtrl+Y(&R)", ID_RECORD_REDO),
    MenuSeparator(),
    MenuCommand("ヒント\tCtrl+H(&H)", ID_RECORD_HINT),
    MenuSeparator(),
    MenuCommand("棋譜を聞く\tCtrl+K(&K)", ID_RECORD_HEAR_ALL),
    MenuCommand("最近の4手を聞く\tCtrl+L(&L)", ID_RECORD_HEAR_RECENT),
    MenuSeparator(),
    MenuCommand("棋譜をコピー(&C)", ID_RECORD_COPY),
    MenuCommand("棋譜を貼り付け(&P)", ID_RECORD_PASTE),
};

} // namespace menu_bar

inline constexpr MenuTemplateItem g_mainMenu[] = {
    MenuPopup("ゲーム(&G)", menu_bar::kGame),   MenuPopup("音声(&V)", menu_bar::kVoice),
    MenuPopup("設定(&S)", menu_bar::kSettings), MenuPopup("ヘルプ(&H)", menu_bar::kHelp),
    MenuPopup("棋譜(&K)", menu_bar::kRecord),
};
