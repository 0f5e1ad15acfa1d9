# shellcheck shell=bash
# The window_manager_test.sh checks for weston, which draws no frames for its
# clients, with the window as a native Wayland client: sourced by that script
# once Xvfb runs.

# shellcheck source=wayland_window.sh source-path=SCRIPTDIR
source "$here/wayland_window.sh"
start_weston

# window_shot NAME: the window's title bar and its lower edge as on the
# screen, which a change of size would move. The middle is left out: weston
# may not repaint the pointer away from it in time.
window_shot() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    import -window root "$xvfb_scratch/screen.png"
    convert "$xvfb_scratch/screen.png" \
        \( +clone -crop "400x60+$((x - 3))+$((y - 30))" \) \
        \( -clone 0 -crop "400x60+$((x - 3))+$((y + form_height - 30))" \) \
        -delete 0 -append +repage "$xvfb_scratch/$1.png"
}
# same_shots SHOT SHOT WHAT: fails when the two differ in more than a few
# pixels (a blinking text cursor); a window of another size moves the frame's
# whole edge.
same_shots() {
    local changed
    changed="$(command compare -metric AE "$xvfb_scratch/$1.png" "$xvfb_scratch/$2.png" null: 2>&1 || true)"
    ((changed < 50)) || fail "$3: the window changed in $changed pixels"
}

# title_ink X Y WIDTH HEIGHT: the pixels of that part of the title bar (client
# coordinates) that stand out from the bar's colour, as "COUNT LEFT RIGHT",
# LEFT and RIGHT the ink's extent. The bar's colour is taken just right of the
# title, where nothing is drawn.
title_ink() {
    local x y
    IFS=, read -r x y <<<"$window_origin"
    import -window root "$xvfb_scratch/screen.png"
    local bar
    bar="$(convert "$xvfb_scratch/screen.png" -crop "1x1+$((x + 240))+$((y - 27))" -depth 8 txt:- |
        awk -F'[(),]' 'NR == 2 { print $3 + 0, $4 + 0, $5 + 0 }')"
    convert "$xvfb_scratch/screen.png" -crop "$3x$4+$((x + $1))+$((y + $2))" +repage -depth 8 txt:- |
        awk -F'[(),: ]+' -v bar="$bar" 'BEGIN { split(bar, c, " ") } NR > 1 {
            d = 0
            for (i = 1; i <= 3; i++) { v = $(i + 2) - c[i]; if (v < 0) v = -v; if (v > d) d = v }
            if (d > 60) { n++; if (!l || $1 < l) l = $1; if ($1 > r) r = $1 }
        } END { print n + 0, l + 0, r + 0 }'
}

# wait_for_year_field: the window has the keyboard, and the year field has it
# in turn once weston's text input comes in for the field.
wait_for_year_field() {
    local tries
    for ((tries = 0; tries < 100; tries++)); do
        grep -q "zwp_text_input_v1$object_number\.enter(" "$xvfb_scratch/wayland.log" && return 0
        sleep 0.1
    done
    fail "the year field did not get the keyboard"
}

start_native_zelqua
wait_for_native_window
wait_for_year_field
window=native
check_first_answers

grep -qF 'set_app_id("org.zelqua.Zelqua")' "$xvfb_scratch/wayland.log" || fail "app id: $(grep set_app_id "$xvfb_scratch/wayland.log")"
echo "app id: org.zelqua.Zelqua"

# The error box comes in a frame of the program's own as well, with a close
# button alone: three blanks in the year field end in it, and Enter answers
# it, after which the window answers again.
year_field
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "   "
query_button
for ((tries = 0; tries < 50; tries++)); do
    (($(requests get_toplevel) == 2)) && break
    sleep 0.1
done
(($(requests get_toplevel) == 2)) || fail "no error box for three blanks"
sleep 1
xdotool key Return
for ((tries = 0; tries < 50; tries++)); do
    (($(grep -c -- "-> xdg_toplevel$object_number\.destroy()" "$xvfb_scratch/wayland.log") == 1)) && break
    sleep 0.1
done
kill -0 "$program" 2>/dev/null || fail "the program ended with the error box"
(($(grep -c -- "-> xdg_toplevel$object_number\.destroy()" "$xvfb_scratch/wayland.log") == 1)) || fail "Enter left the error box open"
query_answers 2004 blue
echo "error box: shown in its own frame, answered with Enter; 2004 blue after it"

# Each frame is part of its window's surface: the size limits are those of
# the whole window, the frame included.
# sizes REQUEST: the sizes the program has sent with REQUEST, one a line.
sizes() { grep -o "$1([0-9, ]*)" "$xvfb_scratch/wayland.log" | sed -E 's/.*\b([0-9]+), ([0-9]+)\)$/\1x\2/' | sort -u; }
geometries="$(sizes set_window_geometry)"
grep -qx 353x295 <<<"$geometries" || fail "window geometries: $geometries"
[[ "$(sizes set_min_size)" == "$geometries" && "$(sizes set_max_size)" == "$geometries" ]] ||
    fail "size limits $(sizes set_min_size) to $(sizes set_max_size) for window geometries $geometries"
echo "size limits equal to the window geometries sent: $(tr "\n" " " <<<"$geometries")"

pointer_away
read -r ink _ <<<"$(title_ink 6 -23 16 16)"
((ink > 100)) || fail "no icon in the title bar ($ink of 256 pixels)"
read -r ink left right <<<"$(title_ink 27 -25 200 20)"
((ink > 150 && right - left > 100 && right - left < 180)) ||
    fail "no title in the title bar ($ink pixels from $left to $right)"
echo "title bar: icon, title $((right - left + 1)) pixels wide"

# Neither a click where a maximize button would be nor a double click on the
# title bar maximizes: the program asks for no maximized state, weston sends
# no size of its own, and the window stays as it was.
window_shot normal
# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(frame_button 2) sleep 0.3 click 1
# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(at 200 "$title_bar_middle") sleep 0.3 click --repeat 2 --delay 80 1
IFS=, read -r x y <<<"$window_origin"
xdotool mousemove --sync $((x + form_width + 1)) $((y + form_height + 1)) sleep 0.3 mousedown 1 \
    mousemove --sync $((x + 500)) $((y + 400)) sleep 0.3 mouseup 1
sleep 1
pointer_away
kill -0 "$program" 2>/dev/null || fail "the program ended"
(($(requests set_maximized) == 0 && $(requests set_fullscreen) == 0)) || fail "the program asked to be maximized"
sized="$(grep -o "xdg_toplevel$object_number\.configure([0-9]*, [0-9]*" "$xvfb_scratch/wayland.log" | grep -v 'configure(0, 0' || true)"
[[ -z "$sized" ]] || fail "weston sized the window: $sized"
window_shot after-clicks
same_shots normal after-clicks "maximize clicks and a frame-corner drag"
echo "a click where maximize would be, a title-bar double click, a frame-corner drag: no maximize, same size"

# A drag on the title bar is weston's own move, towards the middle of the
# output, as weston places the window anywhere on it.
before="$window_origin"
IFS=, read -r x0 y0 <<<"$before"
dx=$((x0 > 336 ? -120 : 120)) dy=$((y0 > 252 ? -90 : 90))
# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(at 200 "$title_bar_middle") sleep 0.3 mousedown 1 \
    mousemove --sync $(at $((200 + dx / 2)) $((title_bar_middle + dy / 2))) sleep 0.3 \
    mousemove --sync $(at $((200 + dx)) $((title_bar_middle + dy))) sleep 0.3 mouseup 1
pointer_away
wait_for_native_window
(($(requests move) > 0)) || fail "no move asked of weston"
IFS=, read -r x1 y1 <<<"$window_origin"
((x1 - x0 == dx && y1 - y0 == dy)) || fail "a title-bar drag of $dx,$dy moved the window from $before to $window_origin"
echo "title-bar drag: moved by $dx,$dy"

# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(frame_button 0) sleep 0.3 click 1
wait_for_exit "$program"
echo "close button: exit code 0"

# 退出 ends the program as the close button does.
start_native_zelqua
wait_for_native_window
exit_button
wait_for_exit "$program"
echo "退出: exit code 0"

# weston has no way back from minimized, so a start of its own checks minimize.
start_native_zelqua
wait_for_native_window
# shellcheck disable=SC2046  # two coordinates
xdotool mousemove --sync $(frame_button 1) sleep 0.3 click 1
pointer_away
(($(requests set_minimized) == 1)) || fail "no minimize asked of weston"
[[ -z "$(teal_corner)" ]] || fail "the window still shows after minimize"
kill -0 "$program" 2>/dev/null || fail "the program ended on minimize"
kill "$program"
echo "minimize button: asked of weston, the window hidden"

# In the same session with Xwayland, the program chooses it: an X window,
# placed where it asks to be.
xwayland="$(grep -o 'xserver listening on display :[0-9]*' "$xvfb_scratch/weston.log" | grep -o ':[0-9]*$')" ||
    fail "weston started no Xwayland"
WAYLAND_DISPLAY="$wayland_socket" DISPLAY="$xwayland" start_program "$zelqua" 2>>"$xvfb_scratch/zelqua.log"
program="$program_pid"
window="$(DISPLAY="$xwayland" wait_for_window "$form_caption_pattern")"
shown="$(DISPLAY="$xwayland" window_size "$window")"
[[ "$shown" == "$size" ]] || fail "Xwayland: client area $shown"
echo "with Xwayland at hand: an X window, client area $size"
kill "$program"
