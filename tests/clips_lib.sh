# The voice clips a session expects to hear, by square. Source it, then:
#   announce SQUARE STONE   the clips that announce SQUARE (e.g. F5) holding
#                           STONE (X black, O white, - empty)
# At volume level 2 (the level a game starts at) black is clip 237, white
# 238, rows 1..8 are 239..246, columns A..H 247..254; 200 is the refusal.
declare -A row_clip=([1]=239 [2]=240 [3]=241 [4]=242 [5]=243 [6]=244 [7]=245 [8]=246)
declare -A col_clip=([A]=247 [B]=248 [C]=249 [D]=250 [E]=251 [F]=252 [G]=253 [H]=254)
stone_clip() { case $1 in X) echo 237 ;; O) echo 238 ;; esac; }
announce() { echo $(stone_clip "$2") "${col_clip[${1:0:1}]}" "${row_clip[${1:1:1}]}"; }
