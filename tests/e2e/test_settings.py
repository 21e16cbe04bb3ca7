"""The settings dialog of the real program: centred, a path typed and applied
reaches the settings file and the next menu command; Browse fills the box from
the file-open dialog; a file that is not a registry file is never overwritten
and the error box says so."""
import os
import time

import desktop
from desktop import DesktopTest, wait_for, SCREEN_W, SCREEN_H

TITLE = 'Settings'
# The tool bar's buttons, and on the "&Browser Settings" and "&Email Settings"
# pages their boxes and "Browse" buttons.
APPLY, CLOSE = 'SpeedButton1', 'SpeedButton3'
EMAIL_BOX, BROWSER_BOX, BROWSER_BROWSE = 'Edit1', 'Edit2', 'Button2'


class SettingsDialog(DesktopTest):
    a11y = True

    def settings_file(self):
        return os.path.join(self.desk.env['XDG_CONFIG_HOME'], 'Kestrun', 'Tolvane.reg')

    def read_file(self):
        with open(self.settings_file(), 'rb') as f:
            return f.read()

    def open_dialog(self):
        self.desk.open_tray_menu()
        self.desk.key('t')  # "Se&ttings"
        wid = wait_for(lambda: self.desk.viewable(TITLE), what='the settings dialog')[0]
        self.desk.x('xdotool', 'windowfocus', '--sync', wid, check=False)
        wait_for(lambda: int(self.desk.x('xdotool', 'getwindowfocus', check=False).strip() or 0) == int(wid, 16),
                 what='the dialog to hold the keyboard')
        return self.desk.info(wid)

    def click_in(self, name):
        self.desk.click_control(TITLE, name)
        time.sleep(0.2)

    def type_into_box(self, name, text):
        self.click_in(name)
        self.desk.key('ctrl+a', 'BackSpace')
        self.desk.x('xdotool', 'type', '--delay', '10', text)

    def test_typed_path_is_applied_and_used_by_the_next_command(self):
        recorder = self.desk.recorder()
        self.desk.write_settings({'Email': '"/usr/bin/mail-program"', 'Lycos': '"YES"'})
        self.desk.start('-ns')
        info = self.open_dialog()
        self.assertEqual((info['w'], info['h']), (439, 300))
        self.assertEqual((info['x'], info['y']), ((SCREEN_W - 439) // 2, (SCREEN_H - 300) // 2))
        self.desk.screenshot('settings-search-engine')
        self.desk.key('alt+b')  # "&Browser Settings"
        self.type_into_box(BROWSER_BOX, recorder)
        self.desk.screenshot('settings-browser')
        self.click_in(APPLY)
        wait_for(lambda: f'"Browser"="{recorder}"'.encode() in self.read_file(), what='the applied browser path')
        text = self.read_file().decode('latin-1')
        for line in ['"Email"="/usr/bin/mail-program"', '"ICQ"=""', '"Yahoo"="NO"', '"Lycos"="YES"',
                     '"Webcrawler"="NO"']:
            self.assertIn(line, text)
        # Clean again: Close is enabled and closes the dialog.
        self.click_in(CLOSE)
        wait_for(lambda: not self.desk.viewable(TITLE), what='Close to hide the dialog')
        self.desk.open_tray_menu()
        self.desk.key('b', 'Return')  # "Load &browser"
        self.assertEqual(self.desk.wait_records(1)[0]['prog'], recorder)

    def test_browse_fills_the_box_from_the_open_dialog(self):
        recorder = self.desk.recorder()
        self.desk.write_settings({})
        self.desk.start('-ns')
        self.open_dialog()
        self.desk.key('alt+b')
        self.click_in(BROWSER_BROWSE)
        box = wait_for(lambda: self.desk.viewable('Open'), what='the file-open dialog')[0]
        time.sleep(0.5)
        self.desk.screenshot('settings-open-dialog')
        self.desk.x('xdotool', 'windowfocus', '--sync', box, check=False)
        self.desk.x('xdotool', 'type', '--delay', '10', recorder)
        self.desk.key('Return')
        wait_for(lambda: not self.desk.viewable('Open'), what='the open dialog to close')
        # The box holds the path and Apply is enabled: pressing it writes the path.
        wait_for(lambda: self.desk.control(TITLE, APPLY)['enabled'], what='Apply to be enabled')
        self.desk.x('xdotool', 'windowfocus', '--sync', self.desk.viewable(TITLE)[0], check=False)
        self.click_in(APPLY)
        wait_for(lambda: os.path.exists(self.settings_file()) and
                 f'"Browser"="{recorder}"'.encode() in self.read_file(), what='the chosen path in the file')

    def test_the_open_dialog_speaks_the_locale_and_the_program_keeps_its_texts(self):
        # Qt's translations are installed where Qt looks (qt6-translations-l10n); the German locale itself need
        # not be generated, Qt reads the language from the environment.
        shown = {}
        for lang in ('C.UTF-8', 'de_DE.UTF-8'):
            if shown:
                self.desk.close()
                self.desk = desktop.Desktop(tray=self.tray, a11y=self.a11y)
            for name in ('LC_ALL', 'LC_MESSAGES', 'LANGUAGE'):
                self.desk.env.pop(name, None)
            self.desk.env['LANG'] = lang
            self.desk.write_settings({})
            self.desk.start('-ns')
            self.open_dialog()
            self.desk.key('alt+b')
            self.click_in(BROWSER_BROWSE)
            box = wait_for(lambda: self.desk.viewable('Open'), what='the file-open dialog')[0]
            time.sleep(0.5)
            self.desk.screenshot(f'settings-open-dialog-{lang.split(".")[0]}')
            shown[lang] = (self.desk.pixels(self.desk.viewable(TITLE)[0]), self.desk.pixels(box))
        (english_settings, english_box), (german_settings, german_box) = shown.values()
        self.assertEqual(german_settings, english_settings, 'the settings dialog changed its texts')
        # The dialog's buttons and labels: rows of the lower half differ.
        w, h, english = english_box
        gw, gh, german = german_box
        self.assertNotEqual((gw, gh, german[gw * 3 * (gh // 2):]), (w, h, english[w * 3 * (h // 2):]),
                            'the open dialog is still English')

    def test_refused_write_shows_the_error_box_and_keeps_the_file(self):
        folder = os.path.dirname(self.settings_file())
        os.makedirs(folder)
        notes = b'my own notes, not settings\n'
        with open(self.settings_file(), 'wb') as f:
            f.write(notes)
        self.desk.start('-ns')
        self.open_dialog()
        self.desk.key('alt+e')  # "&Email Settings"
        self.type_into_box(EMAIL_BOX, '/usr/bin/mail-program')
        self.click_in(APPLY)
        box = wait_for(lambda: self.desk.viewable('Kestrun Tolvane!'), what='the error box')[0]
        self.desk.screenshot('settings-write-refused')
        self.assertEqual(self.read_file(), notes)
        self.desk.x('xdotool', 'windowfocus', '--sync', box, check=False)
        self.desk.key('Return')
        wait_for(lambda: not self.desk.viewable('Kestrun Tolvane!'), what='OK to close the error box')
        self.assertTrue(self.desk.viewable(TITLE), 'the dialog closed')


if __name__ == '__main__':
    desktop.main()
