# The voice clips a session expects to hear, by square, and whether it heard
# them. Source it, then:
#   announce SQUARE STONE   the clips that announce SQUARE (e.g. F5) holding
#                           STONE (X black, O white, - empty)
# At volume level 2 (the level a game starts at) black is clip 237, white
# 238, rows 1..8 are 239..246, columns A..H 247..254; 200 is the refusal.
declare -A row_clip=([1]=239 [2]=240 [3]=241 [4]=242 [5]=243 [6]=244 [7]=245 [8]=246)
declare -A col_clip=([A]=247 [B]=248 [C]=249 [D]=250 [E]=251 [F]=252 [G]=253 [H]=254)
stone_clip() { case $1 in X) echo 237 ;; O) echo 238 ;; esac; }
announce() { echo $(stone_clip "$2") "${col_clip[${1:0:1}]}" "${row_clip[${1:1:1}]}"; }

#   heard CLIP_MATCH CAPTURE CLIPDIR ID...
#                           whether CAPTURE holds the clips ID... whole, in
#                           order, and nothing after them; if not, $seen says
#                           what it holds (a check for within)
heard() {
    local clip_match=$1 report status=0 found
    shift
    report=$(timeout 5 "$clip_match" "$@" 2>&1) || status=$?
    ((status == 0)) && return 0
    if ((status == 124)); then
        seen="the clip matcher found nothing within 5 s"
        return 1
    fi
    found=$(sed -n 's/^clip \([0-9]*\) at .*/\1/p; s/^the beep at .*/beep/p' <<<"$report" | xargs)
    seen="heard ${found:-none of them}; then: $(tail -1 <<<"$report")"
    return 1
}
