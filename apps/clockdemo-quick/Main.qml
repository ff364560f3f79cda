// The window of clockdemo-quick: a clock and a text field that follow each
// other. The field shows the clock's time in the locale's words; a time
// typed into it sets the clock as soon as it reads as one.
import QtQuick
import QtQuick.Window
import Dorvane

Window {
    id: window
    width: 320
    height: 380
    // The clock stays large enough to show its am/pm mark and the field
    // its longest time.
    minimumWidth: 180
    minimumHeight: 240
    visible: true
    title: qsTr("Clock Demo (Qt Quick)")
    color: input.palette.window

    Clock {
        id: clock
        objectName: "clock"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: box.top; margins: 12 }
        focus: true
        activeFocusOnTab: true
        Accessible.name: qsTr("Clock")
        onTextChanged: if (!input.activeFocus) input.text = text
    }

    Rectangle {
        id: box
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12 }
        height: 36
        color: input.palette.base
        border.color: input.activeFocus ? input.palette.highlight : input.palette.mid
        border.width: input.activeFocus ? 2 : 1
        radius: 3

        TextInput {
            id: input
            objectName: "field"
            anchors { fill: parent; margins: 6 }
            verticalAlignment: TextInput.AlignVCenter
            color: input.palette.text
            selectByMouse: true
            // Tab and Shift+Tab go between the clock and the field.
            activeFocusOnTab: true
            text: clock.text
            Accessible.name: qsTr("Time")
            // Every edit that reads as a time sets the clock at once; on
            // Enter or leaving the field it shows the clock's time again.
            onTextEdited: clock.setFromText(text)
            onEditingFinished: text = clock.text
        }
    }
}
