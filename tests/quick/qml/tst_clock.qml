import QtQuick
import QtTest
import Dorvane

// The Clock item as a QML program uses it: properties, signals, the
// pointer, the keys and the disabled state.
Item {
    id: root
    width: 240
    height: 240

    Item { id: other; focus: true }

    Clock {
        id: clock
        x: 20; y: 20
        width: 200; height: 200
    }

    SignalSpy { id: hoursSpy; target: clock; signalName: "hoursChanged" }
    SignalSpy { id: minutesSpy; target: clock; signalName: "minutesChanged" }
    SignalSpy { id: secondsSpy; target: clock; signalName: "secondsChanged" }
    SignalSpy { id: textSpy; target: clock; signalName: "textChanged" }
    SignalSpy { id: editedSpy; target: clock; signalName: "edited" }

    TestCase {
        name: "Clock"
        when: windowShown

        // A point on the dial, `angle` degrees clockwise from 12 and
        // `distance` parts of the dial's radius (0.92 of half the side)
        // from the centre, in the clock's coordinates.
        function at(angle, distance) {
            var r = clock.width / 2 * 0.92
            var a = angle * Math.PI / 180
            return { x: clock.width / 2 + Math.sin(a) * distance * r,
                     y: clock.height / 2 - Math.cos(a) * distance * r }
        }
        function show(h, m, s) {
            clock.hours = h; clock.minutes = m; clock.seconds = s
            hoursSpy.clear(); minutesSpy.clear(); secondsSpy.clear()
            textSpy.clear(); editedSpy.clear()
        }
        function time() {
            return [clock.hours, clock.minutes, clock.seconds]
        }
        // Drags from one angle to another; the properties follow the
        // finger, and the edit is told once, on the release.
        function drag(fromAngle, distance, toAngle) {
            var p = at(fromAngle, distance), q = at(toAngle, distance)
            mousePress(clock, p.x, p.y)
            mouseMove(clock, (p.x + q.x) / 2, (p.y + q.y) / 2)
            mouseMove(clock, q.x, q.y)
            compare(editedSpy.count, 0, "edited during the drag")
            mouseRelease(clock, q.x, q.y)
        }

        function init() {
            clock.enabled = true
            clock.forceActiveFocus()
            show(10, 10, 30)
        }

        function test_set_from_code_signals_each_change_and_never_edited() {
            clock.hours = 23
            compare(hoursSpy.count, 1)
            compare(minutesSpy.count, 0)
            compare(textSpy.count, 1)
            clock.hours = 23            // the same value: no signal
            compare(hoursSpy.count, 1)
            clock.minutes = 0; clock.seconds = 59
            compare(time(), [23, 0, 59])
            compare(minutesSpy.count, 1)
            compare(secondsSpy.count, 1)
            compare(editedSpy.count, 0)
            verify(clock.setFromText("7:45 pm"))
            compare(time(), [19, 45, 0])
            verify(!clock.setFromText("quarter to eight"))
            compare(time(), [19, 45, 0])
            compare(editedSpy.count, 0)
        }

        function test_out_of_range_values_are_refused_data() {
            return [
                { tag: "hour 24", property: "hours", value: 24 },
                { tag: "hour -1", property: "hours", value: -1 },
                { tag: "minute 60", property: "minutes", value: 60 },
                { tag: "second 60", property: "seconds", value: 60 },
                { tag: "second -1", property: "seconds", value: -1 },
            ]
        }
        function test_out_of_range_values_are_refused(data) {
            clock[data.property] = data.value
            compare(time(), [10, 10, 30])
            compare(textSpy.count, 0)
        }

        function test_text_is_the_locale_time_with_seconds() {
            show(9, 5, 7)
            compare(clock.text, "09:05:07")     // the tests run in the C locale
            clock.hours = 21
            compare(clock.text, "21:05:07")
            compare(textSpy.count, 1)
        }

        function test_keys_data() {
            return [
                { tag: "Up, a minute", key: Qt.Key_Up, mods: Qt.NoModifier, want: [10, 11, 30] },
                { tag: "Right, a minute", key: Qt.Key_Right, mods: Qt.NoModifier, want: [10, 11, 30] },
                { tag: "Down, a minute less", key: Qt.Key_Down, mods: Qt.NoModifier, want: [10, 9, 30] },
                { tag: "Left, a minute less", key: Qt.Key_Left, mods: Qt.NoModifier, want: [10, 9, 30] },
                { tag: "Shift+Up, an hour", key: Qt.Key_Up, mods: Qt.ShiftModifier, want: [11, 10, 30] },
                { tag: "Shift+Down, an hour less", key: Qt.Key_Down, mods: Qt.ShiftModifier, want: [9, 10, 30] },
                { tag: "Ctrl+Up, a second", key: Qt.Key_Up, mods: Qt.ControlModifier, want: [10, 10, 31] },
                { tag: "Ctrl+Left, a second less", key: Qt.Key_Left, mods: Qt.ControlModifier, want: [10, 10, 29] },
                { tag: "Ctrl+Shift+Up, a second", key: Qt.Key_Up, mods: Qt.ControlModifier | Qt.ShiftModifier, want: [10, 10, 31] },
                { tag: "Shift+Page Up, five minutes", key: Qt.Key_PageUp, mods: Qt.ShiftModifier, want: [10, 15, 30] },
                { tag: "Ctrl+Page Down, five less", key: Qt.Key_PageDown, mods: Qt.ControlModifier, want: [10, 5, 30] },
                { tag: "Page Up, five minutes", key: Qt.Key_PageUp, mods: Qt.NoModifier, want: [10, 15, 30] },
                { tag: "Page Down, five less", key: Qt.Key_PageDown, mods: Qt.NoModifier, want: [10, 5, 30] },
                { tag: "Menu, the other half", key: Qt.Key_Menu, mods: Qt.NoModifier, want: [22, 10, 30] },
                { tag: "Shift+F10, the other half", key: Qt.Key_F10, mods: Qt.ShiftModifier, want: [22, 10, 30] },
                { tag: "Alt+Up, not a clock key", key: Qt.Key_Up, mods: Qt.AltModifier, want: [10, 10, 30] },
                { tag: "F10 alone, not a clock key", key: Qt.Key_F10, mods: Qt.NoModifier, want: [10, 10, 30] },
            ]
        }
        function test_keys(data) {
            keyClick(data.key, data.mods)
            compare(time(), data.want)
            var changed = data.want[0] !== 10 || data.want[1] !== 10 || data.want[2] !== 30
            compare(editedSpy.count, changed ? 1 : 0)
        }

        function test_keys_wrap_around_midnight() {
            show(23, 59, 30)
            keyClick(Qt.Key_Up)
            compare(time(), [0, 0, 30])
            keyClick(Qt.Key_Down, Qt.ShiftModifier)
            compare(time(), [23, 0, 30])
            show(0, 0, 0)
            keyClick(Qt.Key_Left, Qt.ControlModifier)
            compare(time(), [23, 59, 59])
        }

        function test_copy_and_paste() {
            show(9, 5, 7)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            show(1, 2, 3)
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(time(), [9, 5, 7])
            compare(editedSpy.count, 1)
        }

        function test_drags_data() {
            // 10:10:30: the hour finger at 305 degrees, the minute finger
            // at 60, the second finger at 180.
            return [
                { tag: "minute finger", from: 60, distance: 0.7, to: 90, want: [10, 15, 30] },
                { tag: "minute finger near its root", from: 60, distance: 0.2, to: 120, want: [10, 20, 30] },
                { tag: "hour finger", from: 305, distance: 0.4, to: 95, want: [3, 10, 30] },
                { tag: "second finger", from: 180, distance: 0.85, to: 270, want: [10, 10, 45] },
                { tag: "minute finger across 12", from: 60, distance: 0.7, to: 354, want: [10, 59, 30] },
            ]
        }
        function test_drags(data) {
            drag(data.from, data.distance, data.to)
            compare(time(), data.want)
            compare(editedSpy.count, 1)
        }

        function test_hour_finger_switches_within_the_mark_before_the_hour_data() {
            // 2 pm: the hour finger at 60 degrees.
            return [
                { tag: "89 degrees, three", to: 89, want: [15, 0, 0] },
                { tag: "85 degrees, three", to: 85, want: [15, 0, 0] },
                { tag: "83 degrees, still two", to: 83, want: [14, 0, 0] },
                { tag: "31 degrees, one", to: 31, want: [13, 0, 0] },
            ]
        }
        function test_hour_finger_switches_within_the_mark_before_the_hour(data) {
            show(14, 0, 0)
            drag(60, 0.4, data.to)
            compare(time(), data.want)
        }

        function test_a_press_on_a_finger_takes_the_focus() {
            other.forceActiveFocus()
            var p = at(58, 0.7)
            mousePress(clock, p.x, p.y)
            verify(clock.activeFocus)
            mouseRelease(clock, p.x, p.y)
            keyClick(Qt.Key_Up)
            compare(time(), [10, 11, 30])
        }

        function test_a_fraction_is_dropped_by_qml_before_the_clock_sees_it() {
            clock.hours = 23.9
            compare(clock.hours, 23)
            clock.minutes = -0.5
            compare(clock.minutes, 0)
        }

        function test_the_wheel_sums_any_delta() {
            var p = at(200, 0.5)
            mouseWheel(clock, p.x, p.y, 0, 2147483647)
            mouseWheel(clock, p.x, p.y, 0, 2147483647)
            mouseWheel(clock, p.x, p.y, 0, -2147483647)
            // 17895697 notches and 7 eighths, twice (the rest 14), then
            // the other way, which drops the rest: 17895697 minutes.
            var minutes = (10 * 60 + 10 + 17895697) % 1440
            compare(time(), [Math.floor(minutes / 60), minutes % 60, 30])
        }

        function test_fingers_lying_together_are_chosen_by_distance_data() {
            // 12:00:00: all three fingers point up.
            return [
                { tag: "near the centre, the hour finger", distance: 0.35, want: [15, 0, 0] },
                { tag: "half way out, the minute finger", distance: 0.72, want: [12, 15, 0] },
                { tag: "near the rim, the second finger", distance: 0.9, want: [12, 0, 15] },
            ]
        }
        function test_fingers_lying_together_are_chosen_by_distance(data) {
            show(12, 0, 0)
            drag(0, data.distance, 90)
            compare(time(), data.want)
        }

        function test_hour_finger_keeps_the_half_of_the_day() {
            show(21, 0, 0)       // pm: the hour finger at 270
            drag(270, 0.4, 60)
            compare(time(), [14, 0, 0])
        }

        function test_escape_gives_the_held_finger_back() {
            var p = at(60, 0.7), q = at(120, 0.7)
            mousePress(clock, p.x, p.y)
            mouseMove(clock, q.x, q.y)
            compare(clock.minutes, 20)
            keyClick(Qt.Key_Escape)
            compare(time(), [10, 10, 30])
            mouseMove(clock, p.x, p.y)           // the finger is no longer held
            mouseRelease(clock, p.x, p.y)
            compare(time(), [10, 10, 30])
        }

        function test_touch_drags_a_finger() {
            var p = at(60, 0.7), q = at(150, 0.7)
            var touch = touchEvent(clock)
            touch.press(0, clock, p.x, p.y).commit()
            touch.move(0, clock, q.x, q.y).commit()
            touch.release(0, clock, q.x, q.y).commit()
            compare(time(), [10, 25, 30])
            compare(editedSpy.count, 1)
        }

        function test_click_on_the_mark_switches_the_half() {
            var m = at(180, 0.42)
            show(9, 15, 0)                       // no finger over the mark
            mouseClick(clock, m.x, m.y)
            compare(time(), [21, 15, 0])
            compare(editedSpy.count, 1)
            mouseClick(clock, m.x, m.y)
            compare(time(), [9, 15, 0])
        }

        function test_the_mark_wins_over_the_fingers_over_it_data() {
            return [
                { tag: "17:55:00, the hour finger over it", show: [17, 55, 0], want: [5, 55, 0] },
                { tag: "5:25, the hour finger over it", show: [5, 25, 0], want: [17, 25, 0] },
                { tag: "0:29:10, the minute finger over it", show: [0, 29, 10], want: [12, 29, 10] },
                { tag: "8:10:31, the second finger over it", show: [8, 10, 31], want: [20, 10, 31] },
            ]
        }
        function test_the_mark_wins_over_the_fingers_over_it(data) {
            var m = at(180, 0.42)
            show(data.show[0], data.show[1], data.show[2])
            mouseClick(clock, m.x, m.y)
            compare(time(), data.want)
            compare(editedSpy.count, 1)
        }

        function test_two_taps_and_a_double_click_on_the_mark_switch_twice() {
            var m = at(180, 0.42)
            show(9, 15, 0)
            mouseClick(clock, m.x, m.y)
            mouseClick(clock, m.x, m.y)
            compare(time(), [9, 15, 0])
            compare(editedSpy.count, 2)
            mouseDoubleClickSequence(clock, m.x, m.y)
            compare(time(), [9, 15, 0])
            compare(editedSpy.count, 4)
        }

        function test_wheel_moves_the_minute() {
            var p = at(200, 0.5)
            mouseWheel(clock, p.x, p.y, 0, 120)
            compare(time(), [10, 11, 30])
            mouseWheel(clock, p.x, p.y, 0, -240)
            compare(time(), [10, 9, 30])
            compare(editedSpy.count, 2)
        }

        function test_disabled_takes_no_input() {
            clock.enabled = false
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Menu)
            drag(60, 0.7, 90)
            var m = at(180, 0.42)
            mouseClick(clock, m.x, m.y)
            mouseWheel(clock, m.x, m.y, 0, 120)
            compare(time(), [10, 10, 30])
            compare(editedSpy.count, 0)
            clock.hours = 4                      // the program still sets it
            compare(time(), [4, 10, 30])
        }
    }
}
