#!/usr/bin/env python3
"""One copy per session, the real tolvane.exe under wine: the first start
shows the about box, which "&Ok" hides; a later start with -ns ends at once
with status 0 and shows nothing; a later start without it ends the same way,
and the running copy shows its about box again."""
import time

from winedesk import WineDesktopTest, main, wait_for


class SingleCopyUnderWine(WineDesktopTest):
    def test_later_starts_hand_over_and_end(self):
        self.first = self.start()
        # The first start in a new prefix makes the prefix too.
        wait_for(self.about_shown, 90, 'the about box at the start')
        time.sleep(1)  # the icon docks meanwhile
        self.press_ok()
        wait_for(lambda: not self.about_shown(), 10, '"&Ok" to hide the about box')

        code, took = self.later_start('-ns')
        self.assertEqual(code, 0)
        self.assertLess(took, 10)
        time.sleep(1)
        self.assertFalse(self.about_shown(), 'a later start with -ns showed the about box')

        code, took = self.later_start()
        self.assertEqual(code, 0)
        self.assertLess(took, 10)
        wait_for(self.about_shown, 10, 'the running copy to show its about box')
        self.assertEqual(len(self.about_windows()), 1, 'a second about box')
        self.assertIsNone(self.first.poll(), 'the running copy ended')


if __name__ == '__main__':
    main()
