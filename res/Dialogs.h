#pragma once

#include "framework/ResourceTypes.h"

// The About box (IDD_ABOUTBOX): the icon, the version, and where to reach
// the project. Its font is the proportional Japanese Gothic that Debian
// ships in fonts-ipafont-gothic; another Japanese font stands in without it.
namespace about_box {

inline constexpr char kVersionText[] = "タヴロ ～ Version 1.13 ～";
inline constexpr char kMailText[] = "メール：tavro@tavro.github.io";
inline constexpr char kWebText[] = "ＵＲＬ：https://tavro.github.io/";

inline constexpr DialogControlTemplate kControls[] = {
    {DialogControlTemplate::Icon, "", -1, 128, 11, 17, 20, 21, false},
    {DialogControlTemplate::Text, kVersionText, -1, 0, 47, 16, 119, 8, true},
    {DialogControlTemplate::Text, kMailText, -1, 0, 47, 29, 119, 8, false},
    {DialogControlTemplate::Text, kWebText, -1, 0, 47, 45, 143, 8, false},
    {DialogControlTemplate::DefaultButton, "OK", kDialogOk, 0, 178, 7, 50, 14, false},
};

} // namespace about_box

inline constexpr DialogTemplate g_aboutBox = {
    "ﾊﾞｰｼﾞｮﾝ情報", "IPAPGothic", 9, 235, 83, about_box::kControls,
};
