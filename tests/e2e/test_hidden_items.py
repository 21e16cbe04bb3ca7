"""Hidden menu items stay hidden on a StatusNotifierItem host: the exported
menu carries them (as not visible), but a click on one reported over D-Bus, as
any program on the session bus can send it, runs nothing."""
import time

import desktop
from desktop import DesktopTest, wait_for


class HiddenItems(DesktopTest):
    tray = 'xfce'

    def test_a_reported_click_on_a_hidden_item_runs_nothing(self):
        self.desk.start('-ns')
        ids = {}
        self.desk.exported_menu(ids)
        self.assertIn('_Ping', ids)
        self.desk.click_exported('_Ping')
        self.desk.click_exported('-NOT USED-')
        self.desk.click_exported('_Toggle State')
        # A shown item after them runs: the events were taken, in order.
        self.desk.click_exported('_Credits')
        wait_for(lambda: self.desk.viewable('Credits') or self.desk.forms('Ping It!'),
                 what='"&Credits" to open its window')
        self.desk.screenshot('hidden-items')
        time.sleep(0.5)
        self.assertEqual(self.desk.forms('Ping It!'), [], 'the hidden "&Ping" opened its window')
        self.assertIsNone(self.desk.program.poll())


if __name__ == '__main__':
    desktop.main()
