# shellcheck shell=bash
# Sourced by the end-to-end tests that drive the real window on an X display
# (after xvfb.sh): where the controls are, and the colour of the answer read
# off the screen. $window holds the id of the program's window.

load_form_facts

# The controls pressed in their middles, in the window's own coordinates.
query_button() { click "$window" "$form_Button1_centre_x" "$form_Button1_centre_y"; }
exit_button() { click "$window" "$form_Button2_centre_x" "$form_Button2_centre_y"; }
year_field() { click "$window" "$form_Edit1_centre_x" "$form_Edit1_centre_y"; }

# wait_until_active: the window becomes the one with the keyboard by itself.
wait_until_active() {
    within_seconds 5 window_active || fail "the window did not become active"
}
window_active() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]]; }

# client_origin WINDOW: prints the screen position of the window's client area.
client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { print x "," y }'
}

# The text is antialiased, so a colour is told by its hue: a pixel counts as
# blue, red or yellow when those channels stand well above the others.
# label_pixels prints how many pixels of the result label, Label3 (the longest
# answer is ten characters of 13 px), are blue, red and yellow.
label_pixels() {
    local x y
    IFS=, read -r x y < <(client_origin "$window")
    import -window root "$xvfb_scratch/shot.png"
    convert "$xvfb_scratch/shot.png" -crop "160x16+$((x + form_Label3_left))+$((y + form_Label3_top))" +repage \
        -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 {
            r = $3 + 0; g = $4 + 0; b = $5 + 0
            if (b - (r > g ? r : g) > 60) blue++
            if (r - (g > b ? g : b) > 60) red++
            if ((r < g ? r : g) - b > 60) yellow++
        } END { print blue + 0, red + 0, yellow + 0 }'
}

# answer_colour: blue, red, yellow or none, read off the screen.
answer_colour() {
    sleep 0.3  # let the window paint
    local blue red yellow
    read -r blue red yellow < <(label_pixels)
    if ((blue > 20 && red == 0 && yellow == 0)); then
        echo blue
    elif ((red > 20 && blue == 0 && yellow == 0)); then
        echo red
    elif ((blue + red + yellow == 0)); then
        echo none
    else
        echo "mixed (blue $blue, red $red, yellow $yellow)"
    fi
}

# query_answers YEAR COLOUR: types YEAR over the year field's text, presses
# Query and fails unless the answer shows in COLOUR.
query_answers() {
    year_field
    xdotool key ctrl+a BackSpace
    xdotool type --delay 20 "$1"
    query_button
    local colour
    colour="$(wait_for_colour "$2")"
    [[ "$colour" == "$2" ]] || fail "$1 answered in $colour, not $2"
}

# wait_for_colour COLOUR: prints the answer's colour once it is COLOUR, or
# the last one seen after three seconds: a busy compositor repaints late.
wait_for_colour() {
    local tries colour
    for ((tries = 0; tries < 10; tries++)); do
        colour="$(answer_colour)"
        [[ "$colour" == "$1" ]] && break
    done
    echo "$colour"
}

# check_first_answers: right after start, typing goes into the year field
# without a click; a leap year answers in blue, a common one in red.
check_first_answers() {
    xdotool type --delay 20 2000
    query_button
    [[ "$(wait_for_colour blue)" == blue ]] || fail "typing at start did not reach the year field"
    echo "typing at start reaches the year field; 2000: blue"
    query_answers 1900 red
    echo "1900: red"
}
