#!/usr/bin/env python3
"""The keyboard in the real tolvane.exe under wine, without a window manager:
the settings dialog walked with Tab (its tabs are a stop, the arrows turn
them), Ctrl+Tab and the pages' Alt letters; Alt+S presses the dock's "&Surf
To", a speed button; Enter presses the focused "&Ok" of the about box."""
import os
import subprocess

from winedesk import ABOUT, RECORDER, SETTINGS_KEY, WineDesktopTest, main, wait_for, windows_path

SETTINGS, DOCK = 'Settings', 'Kestrun Tolvane! Dock it'
SHOTS = os.environ.get('TOLVANE_SHOTS')  # a folder for screenshots, when given


class KeyboardUnderWine(WineDesktopTest):
    def start_docked(self, *args):
        self.reg('add', SETTINGS_KEY, '/v', 'Browser', '/t', 'REG_SZ', '/d', windows_path(RECORDER), '/f')
        self.reg('add', SETTINGS_KEY, '/v', 'Lycos', '/t', 'REG_SZ', '/d', 'YES', '/f')
        self.first = self.start(*args)
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon to dock in the tray')

    def keys_into(self, title, spot, *keys):
        """Gives the window the keyboard (a click on a blank spot, as nothing else does without a window
        manager), then types."""
        self.click_form(title, *spot)
        self.key(*keys)

    def wait_focus(self, expected, what):
        wait_for(lambda: self.focus() == expected, 10, f'{what}: {expected}, not {self.focus()}')

    def test_settings_by_keyboard(self):
        self.start_docked('-ns')
        self.choose_from_tray_menu('Se&ttings')
        self.wait_form(SETTINGS)
        # Entered at the search engines' group, on its checked button.
        self.wait_focus(('Button', 'Lycos', 0), 'first focus')
        self.keys_into(SETTINGS, (300, 290), 'Tab')  # a blank spot below the page's controls
        self.wait_focus(('SysTabControl32', '', 0), 'Tab from the group to the tabs')
        self.key('Right')
        self.wait_focus(('SysTabControl32', '', 1), 'the arrow turns the page')
        self.key('Tab')
        self.wait_focus(('Edit', '', 1), 'Tab into the page')
        self.key('Tab')
        self.wait_focus(('Button', '&Browse', 1), 'on to its button')
        self.key('ctrl+Tab')
        self.wait_focus(('Edit', '', 2), 'Ctrl+Tab: the next page, at its first control')
        self.key('ctrl+shift+Tab', 'ctrl+shift+Tab')
        self.wait_focus(('Button', 'Lycos', 0), 'Ctrl+Shift+Tab twice: back to the first page')
        self.key('alt+n')
        self.wait_focus(('Edit', '', 3), 'Alt+N: "&Net Apps"')
        if SHOTS:
            subprocess.run(['import', '-window', 'root', os.path.join(SHOTS, 'settings-net-apps-by-keyboard.png')],
                           env=self.env, check=False)
        self.key('alt+n')
        self.wait_focus(('Edit', '', 4), 'Alt+N again: "&Notes", which has the letter too')

    def test_alt_s_presses_surf_to_on_the_dock(self):
        self.start_docked('-ns')
        self.choose_from_tray_menu('&Dock')
        self.wait_form(DOCK)
        self.click_form(DOCK, 147 + 40, 3 + 10)  # into the address box
        self.key('ctrl+a')
        self.type('example.org')
        self.key('alt+s')
        self.assertEqual(self.wait_records(1), ['example.org'])

    def test_enter_presses_the_focused_ok_of_the_about_box(self):
        self.start_docked()
        wait_for(self.about_shown, 30, 'the about box')
        self.wait_focus(('Button', '&Ok', -1), 'the about box at its "&Ok"')
        self.keys_into('Kestrun Tolvane!', (10, 10), 'Return')
        wait_for(lambda: not self.about_shown(), 10, 'Enter to press "&Ok"')


if __name__ == '__main__':
    main()
