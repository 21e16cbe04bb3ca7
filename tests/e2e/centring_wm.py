"""A window manager that places windows itself, as sway does with floating
X11 windows: each new window is centred on the screen and made at least
MIN_H high, and every later request to move a shown window is answered by
centring it again. A person's drag is played by setting the root property
_TEST_MOVE_TO to "window,x,y". Dock windows (the tray host) keep what they
ask for. No frames: _NET_FRAME_EXTENTS is 0 on every side."""
from Xlib import X, Xatom, display
from Xlib.error import BadWindow

MIN_H = 50


def main():
    d = display.Display()
    screen = d.screen()
    root = screen.root
    atom = d.intern_atom
    extents, dock_type = atom('_NET_FRAME_EXTENTS'), atom('_NET_WM_WINDOW_TYPE_DOCK')
    window_type, move_to = atom('_NET_WM_WINDOW_TYPE'), atom('_TEST_MOVE_TO')
    request_extents = atom('_NET_REQUEST_FRAME_EXTENTS')

    root.change_attributes(event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask | X.PropertyChangeMask)
    check = root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
    for w in (root, check):
        w.change_property(atom('_NET_SUPPORTING_WM_CHECK'), Xatom.WINDOW, 32, [check.id])
    check.change_property(atom('_NET_WM_NAME'), atom('UTF8_STRING'), 8, b'centring')
    root.change_property(atom('_NET_SUPPORTED'), Xatom.ATOM, 32, [extents, request_extents])
    d.sync()

    def is_dock(w):
        prop = w.get_full_property(window_type, Xatom.ATOM)
        return prop is not None and dock_type in prop.value

    def centre(w, width, height):
        height = max(height, MIN_H)
        w.configure(x=(screen.width_in_pixels - width) // 2, y=(screen.height_in_pixels - height) // 2,
                    width=width, height=height)

    while True:
        e = d.next_event()
        try:
            if e.type == X.MapRequest:
                w = e.window
                w.change_property(extents, Xatom.CARDINAL, 32, [0, 0, 0, 0])
                if not is_dock(w):
                    g = w.get_geometry()
                    centre(w, g.width, g.height)
                w.map()
            elif e.type == X.ConfigureRequest:
                w = e.window
                g = w.get_geometry()
                width = e.width if e.value_mask & X.CWWidth else g.width
                height = e.height if e.value_mask & X.CWHeight else g.height
                if w.get_attributes().map_state == X.IsViewable and not is_dock(w):
                    centre(w, width, height)
                else:
                    w.configure(x=e.x if e.value_mask & X.CWX else g.x, y=e.y if e.value_mask & X.CWY else g.y,
                                width=width, height=height)
            elif e.type == X.ClientMessage and e.client_type == request_extents:
                e.window.change_property(extents, Xatom.CARDINAL, 32, [0, 0, 0, 0])
            elif e.type == X.PropertyNotify and e.window == root and e.atom == move_to:
                prop = root.get_full_property(move_to, Xatom.CARDINAL)
                if prop is not None and len(prop.value) == 3:
                    wid, x, y = prop.value
                    d.create_resource_object('window', wid).configure(x=x, y=y)
            d.flush()
        except BadWindow:
            pass  # gone meanwhile


if __name__ == '__main__':
    main()
