"""Every call to the exported menu (com.canonical.dbusmenu on a StatusNotifierItem host) gets its answer at once:
an item id the menu does not have, or arguments of the wrong types, are refused with a D-Bus error instead of
leaving the caller to wait out its timeout, and a known id answers with the item's values. Any program on the
session bus can make these calls, not only the panel."""
import os
import re
import subprocess
import time

import desktop
from desktop import DesktopTest, gvariant

UNKNOWN = 4242  # the menu numbers its few dozen items from 1
INTERFACE = 'com.canonical.dbusmenu'
# An answer slower than this is a caller kept waiting; the callers give up after two seconds.
PROMPT = 1.0


def readable(out):
    """gdbus's reply as Python values where the tests read them; the text itself otherwise."""
    try:
        return gvariant(out)
    except (SyntaxError, ValueError):
        return out.strip()


class ExportedMenuAnswers(DesktopTest):
    tray = 'xfce'

    def setUp(self):
        super().setUp()
        self.desk.write_settings({'Browser': f'"{self.desk.recorder()}"'})
        self.log = os.path.join(self.desk.tmp, 'stderr.txt')
        with open(self.log, 'w') as log:
            self.desk.start('-ns', stderr=log)
        self.ids = {}
        self.desk.exported_menu(self.ids)
        self.service, self.path = self.desk.exported_menu_path()

    def call(self, method, *args):
        """Calls a method of the menu as gdbus types its arguments: (reply, error name, seconds)."""
        return self._run(['gdbus', 'call', '--session', '--timeout', '2', '--dest', self.service, '--object-path',
                          self.path, '--method', f'{INTERFACE}.{method}', '--', *args],
                         readable, r'GDBus\.Error:([\w.]+)')

    def send(self, method, *args):
        """Sends the arguments exactly as typed (dbus-send does not look up what the method takes)."""
        return self._run(['dbus-send', '--session', '--print-reply', '--reply-timeout=2000',
                          f'--dest={self.service}', self.path, f'{INTERFACE}.{method}', *args],
                         lambda out: out, r'^Error ([\w.]+)')

    def _run(self, command, parse, error_pattern):
        began = time.monotonic()
        out = subprocess.run(command, env=self.desk.env, capture_output=True, text=True, timeout=10)
        seconds = time.monotonic() - began
        if out.returncode == 0:
            return parse(out.stdout), None, seconds
        m = re.search(error_pattern, out.stderr, re.M)
        return None, m.group(1) if m else out.stderr.strip(), seconds

    def assert_refused(self, answer, error, what):
        reply, name, seconds = answer
        self.assertEqual((reply, name), (None, error), what)
        self.assertLess(seconds, PROMPT, f'{what}: the error took {seconds:.1f} s')

    def assert_answered(self, answer, what):
        reply, name, seconds = answer
        self.assertIsNone(name, what)
        self.assertLess(seconds, PROMPT, f'{what}: the answer took {seconds:.1f} s')
        return reply

    def test_an_unknown_item_id_is_refused_at_once(self):
        event = "<int32 0>"
        cases = [
            ('GetProperty', str(UNKNOWN), 'label'),
            ('GetProperty', '-1', 'visible'),
            ('GetLayout', str(UNKNOWN), '-1', '@as []'),
            ('GetGroupProperties', f'[{UNKNOWN}]', '@as []'),
            ('Event', str(UNKNOWN), 'clicked', event, '0'),
            ('EventGroup', f"[({UNKNOWN}, 'clicked', {event}, uint32 0)]"),
            ('AboutToShow', str(UNKNOWN)),
            ('AboutToShowGroup', f'[{UNKNOWN}, -7]'),
        ]
        for method, *args in cases:
            with self.subTest(method=method, args=args):
                self.assert_refused(self.call(method, *args), 'org.freedesktop.DBus.Error.InvalidArgs',
                                    f'{method}{tuple(args)}')
        # Still serving, and nothing went to the log on the way.
        self.assertEqual(self.desk.exported_menu()[0][0], '_Search the Net')
        with open(self.log) as log:
            self.assertNotIn('QDBusVariant', log.read())

    def test_arguments_of_the_wrong_types_are_refused_at_once(self):
        cases = [
            ('GetProperty', 'string:1', 'string:label'),
            ('GetProperty', f'int32:{self.ids["_Credits"]}'),  # the name left out
            ('GetLayout', 'int32:0', 'int32:-1'),
            ('GetGroupProperties', 'int32:0', 'array:string:label'),
            ('Event', 'int32:0', 'int32:1', 'variant:int32:0', 'uint32:0'),
            ('EventGroup', 'array:int32:0'),
            ('AboutToShow', 'string:0'),
            ('AboutToShowGroup', 'int32:0'),
        ]
        for method, *args in cases:
            with self.subTest(method=method, args=args):
                self.assert_refused(self.send(method, *args), 'org.freedesktop.DBus.Error.UnknownMethod',
                                    f'{method}{tuple(args)}')

    def test_a_known_item_answers_with_its_values(self):
        credits, ping = self.ids['_Credits'], self.ids['_Ping']
        cases = [
            ((credits, 'label'), '_Credits'),
            ((credits, 'enabled'), True),  # not sent in the layout, where it is the default
            ((ping, 'visible'), False),
            ((self.ids['_Bookmarks'], 'children-display'), 'submenu'),
            ((0, 'children-display'), 'submenu'),
        ]
        for (item, name), value in cases:
            with self.subTest(item=item, name=name):
                reply = self.assert_answered(self.call('GetProperty', str(item), name), f'GetProperty {item} {name}')
                self.assertEqual(reply, (value,))
        self.assert_refused(self.call('GetProperty', str(credits), 'no-such-property'),
                            'org.freedesktop.DBus.Error.InvalidArgs', 'a property no item has')
        groups = self.assert_answered(self.call('GetGroupProperties', f'[{credits}, {UNKNOWN}, {ping}]',
                                                "['label']"), 'GetGroupProperties')
        self.assertEqual(groups, ([(credits, {'label': '_Credits'}), (ping, {'label': '_Ping'})],))
        version = subprocess.run(['gdbus', 'call', '--session', '--timeout', '2', '--dest', self.service,
                                  '--object-path', self.path, '--method', 'org.freedesktop.DBus.Properties.Get',
                                  INTERFACE, 'Version'], env=self.desk.env, capture_output=True, text=True)
        self.assertEqual(gvariant(version.stdout), (3,), version.stderr)

    def test_group_calls_list_the_unknown_ids_and_run_the_known_ones(self):
        browser = self.ids['Load _browser']
        shown = self.assert_answered(self.call('AboutToShowGroup', f'[0, {UNKNOWN}, {browser}]'), 'AboutToShowGroup')
        self.assertEqual(shown[1], [UNKNOWN])
        events = f"[({UNKNOWN}, 'clicked', <int32 0>, uint32 0), ({browser}, 'clicked', <int32 0>, uint32 0)]"
        self.assertEqual(self.assert_answered(self.call('EventGroup', events), 'EventGroup'), ([UNKNOWN],))
        first = self.desk.wait_records(1)[0]
        self.assertEqual((first['prog'], first['argv']), (self.desk.recorder(), []))
        # A click on a hidden item, in a group or alone, is taken and runs nothing.
        ping = self.ids['_Ping']
        self.assert_answered(self.call('EventGroup', f"[({ping}, 'clicked', <int32 0>, uint32 0)]"), 'hidden')
        self.assert_answered(self.call('Event', str(ping), 'clicked', '<int32 0>', '0'), 'hidden')
        time.sleep(0.5)
        self.assertEqual(len(self.desk.records()), 1)
        self.assertEqual(self.desk.forms('Ping It!'), [])


if __name__ == '__main__':
    desktop.main()
