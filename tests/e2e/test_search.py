"""The search dialog of the real program: opened from the tray menu, centred,
the typed terms searched with every engine that is on, in table order, and
the dialog closed afterwards with its text kept; Enter and Escape do nothing;
what is typed at once after it opens replaces the text it shows."""
import time

import desktop
from desktop import DesktopTest, wait_for, SCREEN_W, SCREEN_H

TITLE = 'Search the internet!'


class SearchDialog(DesktopTest):
    a11y = True

    def open_dialog(self):
        self.desk.open_tray_menu()
        self.desk.key('s')  # "&Search the Net"
        wid = wait_for(lambda: self.desk.viewable(TITLE), what='the search dialog')[0]
        # No window manager here: give the dialog the keyboard and wait until it has it.
        self.desk.x('xdotool', 'windowfocus', '--sync', wid, check=False)
        wait_for(lambda: int(self.desk.x('xdotool', 'getwindowfocus', check=False).strip() or 0) == int(wid, 16),
                 what='the dialog to hold the keyboard')
        return wid, self.desk.info(wid)

    def type_terms(self, terms):
        self.desk.click_control(TITLE, 'ComboBox1')
        time.sleep(0.2)
        self.desk.key('ctrl+a', 'BackSpace')
        self.desk.x('xdotool', 'type', '--delay', '20', terms)

    def test_search_launches_each_engine_in_order_and_closes(self):
        browser = self.desk.recorder()
        self.desk.write_settings({'Browser': f'"{browser}"', 'Yahoo': '"YES"', 'HotBot': '"NO"',
                                  'Lycos': '"YES"', 'InfoSeek': '"yes"'})
        self.desk.start('-ns')
        wid, info = self.open_dialog()
        self.assertEqual((info['w'], info['h']), (280, 78))
        self.assertEqual((info['x'], info['y']), ((SCREEN_W - 280) // 2, (SCREEN_H - 78) // 2))
        self.type_terms('cheap cars')
        # Enter and Escape neither search nor close.
        self.desk.key('Return', 'Escape')
        time.sleep(0.5)
        self.assertTrue(self.desk.viewable(TITLE))
        self.assertEqual(self.desk.records(), [])
        self.desk.screenshot('search-dialog')
        self.desk.click_control(TITLE, 'BitBtn1')  # "&Search"
        records = self.desk.wait_records(2)
        self.assertEqual([r['prog'] for r in records], [browser, browser])
        # The two browsers run side by side, so they record in either order; the
        # order of the launches themselves is the unit tests' to check.
        self.assertEqual(sorted(r['argv'] for r in records),
                         [['http://search.yahoo.com/bin/search?p=cheap+cars'],
                          ['http://www.lycos.com/cgi-bin/pursuit?query=cheap+cars']])
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dialog to close after the search')
        time.sleep(0.5)
        self.assertEqual(len(self.desk.records()), 2)

        # Opened again: the terms are still there, and Alt+S searches them.
        self.desk.write_settings({'Browser': f'"{browser}"', 'Webcrawler': '"YES"'})
        wid, _ = self.open_dialog()
        self.desk.key('alt+s')
        records = self.desk.wait_records(3)
        self.assertEqual(records[2]['argv'], ['http://www.webcrawler.com/cgi-bin/WebQuery?searchText=cheap+cars'])
        wait_for(lambda: not self.desk.viewable(TITLE), what='the dialog to close after Alt+S')

    def test_typing_at_once_replaces_the_text_on_every_opening(self):
        # The box's whole text is selected when the dialog shows, so typing
        # without a click first replaces it, also on a later opening.
        browser = self.desk.recorder()
        self.desk.write_settings({'Browser': f'"{browser}"', 'Yahoo': '"YES"'})
        self.desk.start('-ns')
        for count, terms in enumerate(['cheap cars', 'boats'], 1):
            self.open_dialog()
            self.desk.x('xdotool', 'type', '--delay', '20', terms)
            if count == 2:
                self.desk.screenshot('search-typed-at-once')
            self.desk.key('alt+s')
            records = self.desk.wait_records(count)
            self.assertEqual(records[count - 1]['argv'], [f'http://search.yahoo.com/bin/search?p={terms.replace(" ", "+")}'])
            wait_for(lambda: not self.desk.viewable(TITLE), what='the dialog to close after Alt+S')


if __name__ == '__main__':
    desktop.main()
