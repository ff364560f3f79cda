import QtQuick
import QtTest
import Dorvane

// The hour numerals: on by default, drawn where they can be read, and
// switched off by the `numerals` property.
Item {
    id: root
    width: 460
    height: 320

    Clock { id: large; x: 10; y: 10; width: 300; height: 300; hours: 10; minutes: 10 }
    Clock { id: small; x: 320; y: 10; width: 120; height: 120; hours: 10; minutes: 10 }

    SignalSpy { id: spy; target: large; signalName: "numeralsChanged" }

    TestCase {
        name: "Numerals"
        when: windowShown

        // The pixels that differ between two grabs of `clock` in the
        // square round the numeral 3, at 0.68 of the radius right of the
        // centre.
        function differing(clock, a, b) {
            var r = clock.width / 2 * 0.92
            var cx = clock.width / 2 + 0.68 * r, cy = clock.height / 2
            var n = 0
            for (var y = Math.floor(cy - 0.1 * r); y <= cy + 0.1 * r; y++)
                for (var x = Math.floor(cx - 0.1 * r); x <= cx + 0.1 * r; x++)
                    if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y)))
                        n++
            return n
        }

        function test_numerals_where_they_can_be_read() {
            compare(large.numerals, true)
            compare(small.numerals, true)
            var largeWith = grabImage(large), smallWith = grabImage(small)
            large.numerals = false
            small.numerals = false
            compare(spy.count, 1)
            large.numerals = false
            compare(spy.count, 1)
            waitForRendering(large)
            verify(differing(large, largeWith, grabImage(large)) > 10, "the 3 at 300 units")
            compare(differing(small, smallWith, grabImage(small)), 0, "none at 120 units")
            large.numerals = true
            compare(spy.count, 2)
        }
    }
}
