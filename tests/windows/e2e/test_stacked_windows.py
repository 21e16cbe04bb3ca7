#!/usr/bin/env python3
"""Windows opened over windows in the real tolvane.exe under wine, on the three
desktops a Windows person may meet (no window manager, openbox, wine's own
desktop with its task bar): opened from the tray, from the dock's buttons and
from the about box's menu, up to three deep. While they are open only the top
one takes input, a key typed there reaches it (Alt+F4 closes it), and once all
are closed every window of the program takes input again. On wine's desktop
the program has one task-bar entry, the application's, while any window shows
and none while only the icon does."""
import subprocess
import time

from winedesk import BARE, DESKTOPS, OPENBOX, SHELL, WineDesktopTest, main, wait_for

SETTINGS, DOCK, SEARCH, CREDITS, ABOUT = ('Settings', 'Kestrun Tolvane! Dock it', 'Search the internet!', 'Credits',
                                          'Kestrun Tolvane!')
DOCK_SETTINGS, DOCK_DOOR = (112, 13), (12, 13)  # the dock's speed buttons, in its client area
CREDITS_DOOR = (12, 10)  # the credits' tool bar button that closes it


class StackedWindows:
    def only_top_takes_input(self, top):
        forms = self.forms()
        self.assertIn(top, forms)
        self.assertTrue(forms[top].enabled, f'{top} is disabled: {forms}')
        blocked = {title: w.enabled for title, w in forms.items() if title != top}
        self.assertFalse(any(blocked.values()), f'beside {top} these take input: {blocked}')

    def close_top_by_keyboard(self, top):
        """Alt+F4 typed into the top window closes it."""
        if self.desktop == BARE:
            # Without a window manager nobody gives the new window the focus.
            subprocess.run(['xdotool', 'search', '--onlyvisible', '--name', f'^{top}$', 'windowfocus'], env=self.env,
                           capture_output=True)
            time.sleep(0.3)
        handle = self.forms()[top].handle
        wait_for(lambda: self.active_window()[0] == handle, 10, f'{top} to be the active window')
        self.key('alt+F4')
        wait_for(lambda: top not in self.forms(), 10, f'{top} to close on Alt+F4')

    def all_take_input(self):
        wait_for(lambda: all(w.enabled for w in self.windows() if w.cls.startswith('KestrunTolvane')), 10,
                 'every window to take input again')

    def close_settings_then_the_dock(self):
        """Settings over the dock closes by keyboard, then the dock by its door:
        the dock takes input between, and every window after."""
        self.close_top_by_keyboard(SETTINGS)
        self.only_top_takes_input(DOCK)
        self.click_form(DOCK, *DOCK_DOOR)
        wait_for(lambda: not self.forms(), 10, 'the dock to close')
        self.all_take_input()

    def open_from_tray(self, caption, title):
        self.choose_from_tray_menu(caption)
        self.wait_form(title)
        wait_for(lambda: self.forms()[title].enabled, 10, f'{title} to take input')

    def start_in_tray(self):
        self.first = self.start('-ns')
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon in the tray')

    def test_settings_from_the_dock_after_settings_from_the_tray(self):
        # The order first seen to lock every window.
        self.start_in_tray()
        self.open_from_tray('Se&ttings', SETTINGS)
        self.close_top_by_keyboard(SETTINGS)
        self.open_from_tray('&Dock', DOCK)
        self.click_form(DOCK, *DOCK_SETTINGS)
        self.wait_form(SETTINGS)
        self.only_top_takes_input(SETTINGS)
        self.close_settings_then_the_dock()

    def test_three_deep_from_the_tray(self):
        self.start_in_tray()
        self.open_from_tray('&Dock', DOCK)
        self.open_from_tray('Se&ttings', SETTINGS)
        self.only_top_takes_input(SETTINGS)
        self.open_from_tray('&Search the Net', SEARCH)
        self.only_top_takes_input(SEARCH)
        if self.desktop == SHELL:
            self.one_task_bar_entry()
        self.close_top_by_keyboard(SEARCH)
        self.only_top_takes_input(SETTINGS)
        self.close_settings_then_the_dock()
        if self.desktop == SHELL:
            self.no_task_bar_entry()

    def test_credits_from_the_about_box_menu(self):
        self.first = self.start()
        self.wait_form(ABOUT, 90)
        wait_for(lambda: self.docked_icon() is not None, 90, 'the icon in the tray')
        left, top = self.forms()[ABOUT].client
        self.click(left + 20, top + 90, button=3)  # the about box's own menu, the tray's, clear of its controls
        wait_for(lambda: self.popup_menu() is not None, 10, 'the about box menu')
        menu_left, menu_top, width, height = self.popup_menu()
        self.click_menu_row(menu_left, menu_top, width, height, '&Credits')
        self.wait_form(CREDITS)
        self.only_top_takes_input(CREDITS)
        if self.desktop == OPENBOX:
            self.close_top_by_keyboard(CREDITS)
        else:
            # Its focus sits in the tree, and wine's tree view keeps Alt+F4 to
            # itself; under openbox the window manager takes the key first.
            # Elsewhere a person closes it with its door button.
            self.click_form(CREDITS, *CREDITS_DOOR)
            wait_for(lambda: CREDITS not in self.forms(), 10, 'the credits to close')
        self.all_take_input()
        self.assertTrue(self.forms()[ABOUT].enabled)

    def one_task_bar_entry(self):
        """Every form is owned by the application's window, the one window with a task-bar button."""
        windows = self.windows()
        apps = [w for w in windows if w.cls == 'KestrunTolvaneBackend']
        self.assertEqual(len(apps), 1)
        self.assertTrue(apps[0].visible)
        self.assertEqual(apps[0].title, 'Kestrun Tolvane!')
        for w in windows:
            if w.cls == 'KestrunTolvaneForm':
                self.assertEqual(w.owner, apps[0].handle, w)
        # A click on the desktop takes the activation away; the button gives it back to the top window.
        top = self.forms()[SEARCH].handle
        self.click(600, 600)
        wait_for(lambda: self.active_window()[0] != top, 10, 'the program to lose the activation')
        self.click(100, 758)  # the first task-bar button, right of Start
        wait_for(lambda: self.active_window()[0] == top, 10, 'the task-bar button to bring the search forward')

    def no_task_bar_entry(self):
        apps = [w for w in self.windows() if w.cls == 'KestrunTolvaneBackend']
        wait_for(lambda: not [w for w in self.windows() if w.cls == 'KestrunTolvaneBackend' and w.visible], 10,
                 'the task-bar entry to go')
        self.assertEqual(len(apps), 1)


def desktop_class(desktop):
    return type(f'StackedWindows_{desktop}', (StackedWindows, WineDesktopTest), {'desktop': desktop})


for _desktop in DESKTOPS:
    globals()[f'StackedWindows_{_desktop}'] = desktop_class(_desktop)

if __name__ == '__main__':
    main()
