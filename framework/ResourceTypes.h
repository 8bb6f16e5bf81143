#pragma once

#include <cstdint>
#include <span>

// The types that the program's resource tables in res/ are written with:
// accelerator entries, menu and dialog templates, icon and wave resources.
// The tables are data, so this header stands alone: it includes nothing else
// of the framework, and res/ depends on nothing more.

// One entry of an accelerator table: a key, the modifiers that must be held
// with it (exactly those), and the command it sends.
struct ACCEL {
    std::uint8_t fVirt; // FVIRTKEY plus the modifier flags; 0x80 marks the last entry
    std::uint16_t key;  // virtual-key code
    std::uint16_t cmd;  // command id
};

inline constexpr std::uint8_t FVIRTKEY = 0x01;
inline constexpr std::uint8_t FNOINVERT = 0x02;
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;
inline constexpr std::uint8_t FLASTENTRY = 0x80;

// One entry of a menu template: a command item, a command item that shows a
// check mark when it is checked, a separator, or an entry that opens a nested
// pop-up. Texts are UTF-8; "\t" puts the rest of a text into the shortcut
// column and "&" marks the mnemonic letter. A template holds no state: every
// item starts enabled and unchecked.
struct MenuTemplateItem {
    enum Kind : std::uint8_t { Command, CheckCommand, Separator, Popup };
    Kind kind;
    const char* text;
    unsigned id;                               // Command and CheckCommand only
    std::span<const MenuTemplateItem> entries; // Popup only
};

constexpr MenuTemplateItem MenuCommand(const char* text, unsigned id) {
    return {MenuTemplateItem::Command, text, id, {}};
}
constexpr MenuTemplateItem MenuCheckCommand(const char* text, unsigned id) {
    return {MenuTemplateItem::CheckCommand, text, id, {}};
}
constexpr MenuTemplateItem MenuSeparator() {
    return {MenuTemplateItem::Separator, "", 0, {}};
}
constexpr MenuTemplateItem MenuPopup(const char* text, std::span<const MenuTemplateItem> entries) {
    return {MenuTemplateItem::Popup, text, 0, entries};
}

// Dialog templates: a dialog's caption, font and size, and its controls,
// all placed in dialog units (a quarter of the font's average character
// width across, an eighth of its height down).
struct DialogControlTemplate {
    enum Kind : std::uint8_t {
        Icon,          // shows icon resource `iconId` at its own size
        Text,          // a line of static text; "&" marks a mnemonic unless noPrefix
        DefaultButton, // a push button chosen by Enter
    };
    Kind kind;
    const char* text;
    int id; // -1 for static controls
    int iconId;
    int x, y, cx, cy;
    bool noPrefix;
};

struct DialogTemplate {
    const char* caption;
    const char* fontFace;
    int pointSize;
    int cx, cy;
    std::span<const DialogControlTemplate> controls;
};

// The answers of dialog buttons.
inline constexpr int kDialogOk = 1;

// An icon resource: the same picture drawn at several sizes, each a PNG
// image built into the program.
struct IconImage {
    int size; // width and height in pixels
    std::span<const std::uint8_t> png;
};

struct IconResource {
    int id;
    std::span<const IconImage> images; // smallest first
};

// One wave resource built into the program: its id and its complete RIFF
// WAVE image.
struct WaveResource {
    int id;
    std::span<const std::uint8_t> image;
};
