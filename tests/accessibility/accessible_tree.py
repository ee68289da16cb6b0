"""The game's tree as the session's accessibility bus shows it to a screen reader: the
application by the name it gives the bus, and every node below one, depth first."""
import pyatspi

APPLICATION = "DevarariDuri"


def application(name=APPLICATION):
    """The application of that name on the bus, or None while it has not joined it."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def walk(node):
    """The node and all below it, depth first; children that have gone are passed over."""
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)
