"""The tray menu on a StatusNotifierItem host (xfce4-panel's tray plugin on a
private session bus, as on XFCE, KDE and GNOME with AppIndicator): the host
draws the menu the program exports over DBusMenu, and a chosen item runs the
same command as in an XEmbed tray."""
import time

import desktop
from desktop import DesktopTest, gvariant, wait_for

SEPARATOR = '-'
# PopupMenu1 as DBusMenu carries it: label with "_" before the accelerator (and
# "&&" shown as "&"), visible, children.
EXPECTED = [
    ('_Search the Net', True, []), ('_Dock', True, []), ('_Ping', False, []), (SEPARATOR, True, []),
    ('Load _browser', True, []), ('_Load Email App', True, []),
    ('_Net Apps', True, [('_ICQ', True, []), ('_AOL Buddy List', True, []), ('_Telnet', True, []),
                         ('_Misc Net App', True, [])]),
    (SEPARATOR, True, []),
    ('_Bookmarks', True, [('_Kestrun R&D', True, []), ('Kestrun Tolvane! ', True, []), (SEPARATOR, True, []),
                          ('_Download.com', True, []), ('_FreewareFiles', True, []), ('_Tucows', True, []),
                          ('_Yahoo!', True, []), ('_ZD-Net', True, [])]),
    (SEPARATOR, True, []),
    ('Se_ttings', True, []), ('S_end us feedback!', True, []), ('_Credits', True, []), ('_About', True, []),
    (SEPARATOR, True, []), ('E_xit', True, []), ('-NOT USED-', False, []), ('_Toggle State', False, []),
]


class StatusNotifierHost(DesktopTest):
    tray = 'xfce'

    def start(self):
        self.desk.write_settings({'Browser': f'"{self.desk.recorder()}"'})
        self.desk.start('-ns')
        return self.desk.sni_item()

    def test_the_exported_menu_is_the_popup_menu_and_the_title_is_the_program_name(self):
        service, path = self.start()
        self.assertEqual(self.desk.exported_menu(), EXPECTED)
        title = self.desk.gdbus('--dest', service, '--object-path', path, '--method',
                           'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', 'Title')
        self.assertEqual(gvariant(title)[0], 'Kestrun Tolvane!')

    def test_right_click_shows_the_menu_and_its_items_run_their_commands(self):
        self.start()
        self.desk.open_tray_menu()  # the host's menu, as tall as the exported one
        self.desk.screenshot('sni-menu')
        self.desk.key('b', 'Return')  # "Load &browser" (the first of two "b" items)
        first = self.desk.wait_records(1)[0]
        self.assertEqual((first['prog'], first['argv']), (self.desk.recorder(), []))
        # An item of a submenu, chosen as a host reports it: "&Bookmarks", "&Yahoo!".
        self.desk.click_exported('_Yahoo!')
        self.assertEqual(self.desk.wait_records(2)[1]['argv'], ['http://www.yahoo.com'])
        time.sleep(0.5)
        self.assertEqual(len(self.desk.records()), 2, 'one choice ran more than one command')

    def test_left_click_opens_nothing_and_exit_ends_the_program(self):
        self.start()
        icon = self.desk.tray_icon()
        self.desk.click(icon['x'] + 10, icon['y'] + 10, 1)
        time.sleep(1.0)
        self.assertEqual(self.desk.popups(), [])
        self.assertEqual(self.desk.host_menus(), [])
        self.assertFalse(self.desk.viewable('Kestrun Tolvane!'))
        self.desk.open_tray_menu()
        self.desk.key('x', 'Return')
        self.assertEqual(self.desk.program.wait(timeout=10), 0)
        wait_for(lambda: not self.desk.sni_property('RegisteredStatusNotifierItems'), what='the item to go')


if __name__ == '__main__':
    desktop.main()
