#!/usr/bin/env python3
"""The settings come from wine's registry, as written by its own reg.exe:
"Splash" of exactly "YES" hides the about box right after the start, "yes"
leaves it open."""
import time

from winedesk import SETTINGS_KEY, WineDesktopTest, main, wait_for


class SettingsFromTheRegistry(WineDesktopTest):
    def test_splash_read_from_the_registry(self):
        for value, hides in (('yes', False), ('YES', True)):
            with self.subTest(value=value):
                self.reg('add', SETTINGS_KEY, '/v', 'Splash', '/t', 'REG_SZ', '/d', value, '/f')
                self.first = self.start()
                if hides:
                    # Its icon docked and the timers run: the about box stays hidden.
                    time.sleep(4)
                    self.assertIsNone(self.first.poll(), 'the program ended')
                    self.assertFalse(self.about_shown())
                else:
                    wait_for(self.about_shown, 90, 'the about box')
                    time.sleep(2)
                    self.assertTrue(self.about_shown())
                self.end_programs()


if __name__ == '__main__':
    main()
