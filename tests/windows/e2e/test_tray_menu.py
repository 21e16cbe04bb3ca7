#!/usr/bin/env python3
"""The tray menu of the real tolvane.exe under wine, driven with the mouse,
without a window manager and under openbox: the icon docks in the tray;
"Load &browser" starts the configured browser with nothing on its command
line; "&Search the Net" searches with every engine that is on, one start
each; Apply in "Se&ttings" writes all twelve values to wine's registry,
where its own reg.exe reads them, a path chosen in the system's open dialog
too; "E&xit" ends the program and takes the icon out of the tray."""
import time

from winedesk import PROGRAM, RECORDER, SETTINGS_KEY, WineDesktopTest, main, wait_for, windows_path

SEARCH = 'Search the internet!'
SETTINGS = 'Settings'
# Where the settings dialog's tab sheets begin inside its client area, with
# wine's tab strip (the page control's own top is 32).
SHEET = (4, 55)
BROWSER_TAB = (230, 42)  # "&Browser Settings" on wine's tab strip
OPEN = 'Open'
# Wine's open dialog (557 x 332): the file name box and "&Open".
OPEN_FILE_NAME, OPEN_BUTTON = (250, 280), (505, 280)


class TrayMenuUnderWine(WineDesktopTest):
    def start_docked(self, **settings):
        for name, value in {'Browser': windows_path(RECORDER), **settings}.items():
            self.reg('add', SETTINGS_KEY, '/v', name, '/t', 'REG_SZ', '/d', value, '/f')
        self.first = self.start('-ns')
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon to dock in the tray')

    def test_load_browser_then_exit_takes_the_icon_away(self):
        self.start_docked()
        self.choose_from_tray_menu('Load &browser')
        self.assertEqual(self.wait_records(1), [''])

        self.choose_from_tray_menu('E&xit')
        self.assertEqual(self.first.wait(timeout=30), 0)
        self.first = None
        wait_for(lambda: self.docked_icon() is None, 10, 'the icon to leave the tray')

    def test_search_starts_the_browser_once_per_engine_that_is_on(self):
        self.start_docked(Yahoo='YES', HotBot='NO', Lycos='YES', InfoSeek='yes')
        self.choose_from_tray_menu('&Search the Net')
        wait_for(lambda: self.window(SEARCH), 20, 'the search dialog')
        self.click_in(SEARCH, 104 + 40, 12 + 10)  # into the combo box's text
        self.key('ctrl+a')
        self.type('cheap cars')
        self.click_in(SEARCH, 102 + 37, 48 + 12)  # "&Search"
        records = self.wait_records(2)
        # The two run side by side and may record in either order.
        self.assertEqual(sorted(records), ['http://search.yahoo.com/bin/search?p=cheap+cars',
                                           'http://www.lycos.com/cgi-bin/pursuit?query=cheap+cars'])
        wait_for(lambda: not self.window(SEARCH), 10, 'the dialog to close after the search')
        time.sleep(1)
        self.assertEqual(len(self.records()), 2)

    def test_apply_writes_the_twelve_values_to_the_registry(self):
        self.start_docked(Lycos='YES', Email='C:\\Mail\\mail.exe')
        self.choose_from_tray_menu('Se&ttings')
        wait_for(lambda: self.window(SETTINGS), 20, 'the settings dialog')
        self.click_in(SETTINGS, SHEET[0] + 80 + 30, SHEET[1] + 48 + 8)  # "HotBot"
        time.sleep(0.5)
        self.click_in(SETTINGS, 25 + 12, 2 + 11)  # Apply, enabled by the change
        expected = {'Yahoo': 'NO', 'HotBot': 'YES', 'AltaVista': 'NO', 'Lycos': 'NO', 'InfoSeek': 'NO',
                    'Webcrawler': 'NO', 'Email': 'C:\\Mail\\mail.exe', 'Browser': windows_path(RECORDER), 'ICQ': '',
                    'AOL': '', 'Telnet': '', 'NetApp': ''}
        wait_for(lambda: self.settings() == expected, 10, 'the twelve values in the registry')

    def test_browse_puts_the_chosen_program_in_the_box_and_apply_stores_it(self):
        # The system's open dialog, whose library the program loads only now.
        self.start_docked()
        self.choose_from_tray_menu('Se&ttings')
        wait_for(lambda: self.window(SETTINGS), 20, 'the settings dialog')
        self.click_in(SETTINGS, *BROWSER_TAB)
        time.sleep(0.5)
        self.click_in(SETTINGS, SHEET[0] + 280 + 37, SHEET[1] + 27 + 11)  # "B&rowse"
        wait_for(lambda: self.window(OPEN), 20, 'the open dialog')
        self.click_in(OPEN, *OPEN_FILE_NAME)
        self.type(windows_path(PROGRAM))
        self.click_in(OPEN, *OPEN_BUTTON)
        wait_for(lambda: not self.window(OPEN), 20, 'the open dialog to close')
        self.click_in(SETTINGS, 25 + 12, 2 + 11)  # Apply
        wait_for(lambda: self.settings().get('Browser') == windows_path(PROGRAM), 10, 'the chosen browser stored')

    def settings(self):
        """The settings key's text values, as wine's reg.exe lists them."""
        values = {}
        for line in self.reg('query', SETTINGS_KEY).splitlines():
            parts = line.strip().split('    ')
            if len(parts) >= 2 and parts[1] == 'REG_SZ':
                values[parts[0]] = parts[2] if len(parts) > 2 else ''
        return values


class TrayMenuUnderOpenbox(TrayMenuUnderWine):
    """The same under a window manager, which frames the dialogs and gives
    them the focus, and under which wine loses keys typed into the menu."""
    window_manager = True


if __name__ == '__main__':
    main()
