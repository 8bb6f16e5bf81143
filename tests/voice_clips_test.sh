#!/usr/bin/env bash
# The committed recordings in res/voice/ are what tools/make-voice-clips makes,
# byte for byte: the tool is run into a scratch folder and every file compared.
# The tool itself refuses a clip outside the length or above the peak it
# allows; the clips' other rules are checked on the built resources. Skipped
# (status 77) where the tool's speech packages are not installed, as on a
# machine that only builds and plays.
#
# Usage: voice_clips_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
for tool in open_jtalk hts_engine sox; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
[[ -f /usr/share/hts-voice/nitech-jp-atr503-m001/nitech_jp_atr503_m001.htsvoice ]] ||
    { echo "SKIPPED: the HTS voice NIT ATR503 M001 is not installed"; exit 77; }

made=$(mktemp -d)
trap 'rm -rf "$made"' EXIT
"$source_dir/tools/make-voice-clips" "$made"

problems=0
committed=("$source_dir"/res/voice/*.wav)
for file in "${committed[@]}"; do
    name=$(basename "$file")
    cmp -s "$file" "$made/$name" ||
        { echo "FAILED: $name differs from what the tool makes"; problems=$((problems + 1)); }
done
for file in "$made"/*.wav; do
    [[ -f "$source_dir/res/voice/$(basename "$file")" ]] ||
        { echo "FAILED: the tool makes $(basename "$file"), which is not committed"; problems=$((problems + 1)); }
done
# The board's 18 words and the refusal, the detailed speech's 72 words and
# the game record's 3.
((${#committed[@]} == 94)) || { echo "FAILED: ${#committed[@]} recordings, not 94"; problems=$((problems + 1)); }
((problems == 0))
