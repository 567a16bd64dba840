"""kavrel for Python: paths of cubic Bezier curves built, read, measured and
edited through the library's exported functions (plain ctypes).

Every failing call raises KavrelError with the library's result code and its
text. Handles are freed by close() or by leaving a with block."""
import ctypes
import math
from collections import namedtuple

from . import constants as _c
from ._library import has as _has
from ._library import lib as _lib
from .constants import *  # noqa: F401,F403  the named numbers

Point = namedtuple("Point", "x y")
Knot = namedtuple("Knot", "backward anchor forward flags")
Curve = namedtuple("Curve", "knots closed selected depth group")
Group = namedtuple("Group", "selected depth parent curves groups")
Bounds = namedtuple("Bounds", "left top right bottom")
Nearest = namedtuple("Nearest", "curve segment t distance point")


class KavrelError(Exception):
    """A result code other than OK, with the library's text for it."""

    def __init__(self, code, function=""):
        self.code = code
        self.text = result_text(code)
        super().__init__(f"{function}: {self.text} ({code})" if function else f"{self.text} ({code})")


def result_text(code):
    """The library's short English text for a result code."""
    return _lib.KVResultText(code).decode("ascii")


def _check(code, function):
    if code != _c.OK:
        raise KavrelError(code, function)


def _call(name, *arguments):
    if not _has(name):
        raise KavrelError(_c.ERROR_UNEXPECTED, name + " is not in this build of the library")
    _check(getattr(_lib, name)(*arguments), name)


class _KVPoint(ctypes.Structure):
    _fields_ = [("x", ctypes.c_double), ("y", ctypes.c_double)]


class _KVKnot(ctypes.Structure):
    _fields_ = [("backward", _KVPoint), ("anchor", _KVPoint), ("forward", _KVPoint), ("flags", ctypes.c_uint32)]


class _KVBounds(ctypes.Structure):
    _fields_ = [(name, ctypes.c_double) for name in ("left", "top", "right", "bottom")]


class _KVCurveInfo(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("knotCount", "flags", "depth", "group")]


class _KVGroupInfo(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int) for name in ("selected", "depth", "parent", "curveCount", "groupCount")]


class _KVNearest(ctypes.Structure):
    _fields_ = [("curve", ctypes.c_int), ("segment", ctypes.c_int), ("t", ctypes.c_double),
                ("distance", ctypes.c_double), ("point", _KVPoint)]


class _RECT(ctypes.Structure):
    _fields_ = [(name, ctypes.c_int32) for name in ("left", "top", "right", "bottom")]


def _point(p):
    return Point(p.x, p.y)


def _knot(k):
    return Knot(_point(k.backward), _point(k.anchor), _point(k.forward), k.flags)


def make_knot(x, y, forward=None, backward=None, flags=None):
    """A knot at (x, y); direction points given as (x, y) are marked out and
    the knot smooth, as the pen makes them."""
    if flags is None:
        flags = _c.KNOT_SELECTED | _c.KNOT_SMOOTH
        if forward is not None:
            flags |= _c.KNOT_FORWARD_OUT
        if backward is not None:
            flags |= _c.KNOT_BACKWARD_OUT
    return Knot(Point(*(backward or (x, y))), Point(x, y), Point(*(forward or (x, y))), flags)


class _Handle:
    """An owned handle of one family, freed once by close()."""

    _create = _destroy = ""

    def __init__(self):
        handle = ctypes.c_void_p()
        _call(self._create, ctypes.byref(handle))
        self._handle = handle

    @property
    def handle(self):
        if self._handle is None:
            raise ValueError(f"{type(self).__name__} is closed")
        return self._handle

    def close(self):
        if self._handle is not None:
            getattr(_lib, self._destroy)(self._handle)
            self._handle = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        try:
            self.close()
        except Exception:
            pass


class Path(_Handle):
    """A path: curves of knots, sub-groups of them and a page rectangle."""

    _create, _destroy = "KVPath_Create", "KVPath_Destroy"

    # Reading the formats.
    @classmethod
    def _read(cls, function, data):
        path = cls()
        try:
            buffer = ctypes.create_string_buffer(bytes(data), len(data))
            _call(function, path.handle, buffer, len(data))
        except BaseException:
            path.close()
            raise
        return path

    @classmethod
    def from_table(cls, data):
        return cls._read("KVTableToPath", data)

    @classmethod
    def from_tag(cls, data):
        return cls._read("KVTagToPath", data)

    @classmethod
    def from_ai(cls, data):
        if isinstance(data, str):
            data = data.encode("latin-1")
        return cls._read("KVAIToPath", data)

    @classmethod
    def from_svg(cls, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        return cls._read("KVSVGToPath", data)

    def _write(self, stem, flags):
        size = ctypes.c_int()
        _call(f"KVPathTo{stem}Size", self.handle, flags, ctypes.byref(size))
        buffer = ctypes.create_string_buffer(max(size.value, 1))
        _call(f"KVPathTo{stem}", self.handle, flags, buffer, size.value)
        return buffer.raw[: size.value]

    def to_table(self, flags=_c.FIND_ALL):
        return self._write("Table", flags)

    def to_tag(self, flags=_c.FIND_ALL):
        return self._write("Tag", flags)

    def to_ai(self, flags=_c.FIND_ALL):
        return self._write("AI", flags)

    def to_svg(self, flags=_c.FIND_ALL):
        return self._write("SVG", flags)

    # The page and the whole path.
    @property
    def page(self):
        r = _RECT()
        _call("KVPath_GetPageRect", self.handle, ctypes.byref(r))
        return (r.left, r.top, r.right, r.bottom)

    @page.setter
    def page(self, rect):
        r = _RECT(*rect)
        _call("KVPath_SetPageRect", self.handle, ctypes.byref(r))

    def is_empty(self):
        answer = ctypes.c_int()
        _call("KVPath_IsEmpty", self.handle, ctypes.byref(answer))
        return bool(answer.value)

    def copy(self):
        other = Path()
        _call("KVPath_CopyParts", other.handle, self.handle, _c.FIND_ALL)
        return other

    def move(self, dx, dy):
        _call("KVPath_Move", self.handle, dx, dy)

    def combine(self, operation, flags=_c.FIND_CURVE | _c.FIND_GROUP):
        """Replaces the chosen closed curves by their boolean combination."""
        _call("KVPath_Combine", self.handle, operation, flags)

    # Building.
    def add_curve(self, knots, closed=False, selected=True):
        """Appends a curve of knots (Knot tuples, or (x, y) pairs for corners)
        to the innermost open sub-group or the path."""
        knots = [k if isinstance(k, Knot) else make_knot(*k) for k in knots]
        array = (_KVKnot * max(len(knots), 1))()
        for i, k in enumerate(knots):
            array[i] = _KVKnot(_KVPoint(*k.backward), _KVPoint(*k.anchor), _KVPoint(*k.forward), k.flags)
        flags = (_c.CURVE_CLOSED if closed else 0) | (_c.CURVE_SELECTED if selected else 0)
        _call("KVPath_AddCurve", self.handle, array, len(knots), flags)

    def begin_group(self, selected=True):
        _call("KVPath_BeginGroup", self.handle, int(bool(selected)))

    def end_group(self):
        _call("KVPath_EndGroup", self.handle)

    # Reading.
    def curve_count(self, flags=_c.FIND_ALL):
        count = ctypes.c_int()
        _call("KVPath_CountCurves", self.handle, flags, ctypes.byref(count))
        return count.value

    def curve(self, index, flags=_c.FIND_ALL):
        info = _KVCurveInfo()
        _call("KVPath_GetCurve", self.handle, flags, index, ctypes.byref(info))
        array = (_KVKnot * max(info.knotCount, 1))()
        _call("KVPath_GetKnots", self.handle, flags, index, array, info.knotCount)
        return Curve(tuple(_knot(array[i]) for i in range(info.knotCount)), bool(info.flags & _c.CURVE_CLOSED),
                     bool(info.flags & _c.CURVE_SELECTED), info.depth, info.group)

    def curves(self, flags=_c.FIND_ALL):
        """The curves flags chooses, in walk order."""
        return [self.curve(i, flags) for i in range(self.curve_count(flags))]

    def groups(self):
        """Every sub-group in walk order."""
        count = ctypes.c_int()
        _call("KVPath_CountGroups", self.handle, ctypes.byref(count))
        result = []
        for i in range(count.value):
            g = _KVGroupInfo()
            _call("KVPath_GetGroup", self.handle, i, ctypes.byref(g))
            result.append(Group(bool(g.selected), g.depth, g.parent, g.curveCount, g.groupCount))
        return result

    # Geometry and measure.
    def bounds(self, flags=_c.FIND_ALL, tolerance=1e-6):
        b = _KVBounds()
        _call("KVPath_GetBounds", self.handle, flags, tolerance, ctypes.byref(b))
        return Bounds(b.left, b.top, b.right, b.bottom)

    def control_bounds(self, flags=_c.FIND_ALL):
        b = _KVBounds()
        _call("KVPath_GetControlBounds", self.handle, flags, ctypes.byref(b))
        return Bounds(b.left, b.top, b.right, b.bottom)

    def transform(self, a, b, c, d, e, f, flags=_c.FIND_ALL):
        """x' = a x + c y + e, y' = b x + d y + f, as SVG's matrix()."""
        _call("KVPath_Transform", self.handle, flags, a, b, c, d, e, f)

    def length(self, index=0, flags=_c.FIND_ALL, tolerance=1e-6):
        value = ctypes.c_double()
        _call("KVPath_GetLength", self.handle, flags, index, tolerance, ctypes.byref(value))
        return value.value

    def point_at(self, distance, index=0, flags=_c.FIND_ALL, tolerance=1e-6):
        """(point, unit tangent) at distance along curve index."""
        p, t = _KVPoint(), _KVPoint()
        _call("KVPath_GetPointAtLength", self.handle, flags, index, distance, tolerance, ctypes.byref(p),
              ctypes.byref(t))
        return _point(p), _point(t)

    def nearest(self, x, y, max_distance=math.inf, flags=_c.FIND_ALL):
        """The nearest point of the chosen curves, or None beyond max_distance."""
        n = _KVNearest()
        _call("KVPath_FindNearest", self.handle, flags, x, y, max_distance, ctypes.byref(n))
        return None if n.curve < 0 else Nearest(n.curve, n.segment, n.t, n.distance, _point(n.point))

    def split(self, index, segment, t, flags=_c.FIND_ALL):
        """Splits a segment at t; returns the new knot's index."""
        knot = ctypes.c_int()
        _call("KVPath_SplitSegment", self.handle, flags, index, segment, t, ctypes.byref(knot))
        return knot.value


def _rect(rect):
    return ctypes.byref(_RECT(*rect))


class Graph(_Handle):
    """Draws paths into a device context through the shared XOR layers."""

    _create, _destroy = "KVGraph_Create", "KVGraph_Destroy"

    def set_view(self, rect):
        _call("KVGraph_SetViewRect", self.handle, _rect(rect))

    def set_bounds(self, rect):
        _call("KVGraph_SetBoundRect", self.handle, _rect(rect))

    def set_dc(self, dc):
        _call("KVGraph_SetViewDC", self.handle, dc.handle if isinstance(dc, HostDC) else dc)

    def set_color(self, color):
        _call("KVGraph_SetColor", self.handle, color)

    @property
    def draw_mode(self):
        mode = ctypes.c_int()
        _call("KVGraph_GetDrawMode", self.handle, ctypes.byref(mode))
        return mode.value

    @draw_mode.setter
    def draw_mode(self, mode):
        _call("KVGraph_SetDrawMode", self.handle, mode)

    def set_part_size(self, part, size):
        _call("KVGraph_SetPartsSize", self.handle, part, size)

    def part_size(self, part):
        size = ctypes.c_int()
        _call("KVGraph_GetPartsSize", self.handle, part, ctypes.byref(size))
        return size.value


class Tool(_Handle):
    """A tool holder: mouse and key events become edits of a path."""

    _create, _destroy = "KVTool_Create", "KVTool_Destroy"

    def select(self, entry, path, graph):
        _call("KVTool_SelectTool", self.handle, entry, path.handle, graph.handle)

    def event(self, event, path, graph, x=0, y=0, key=0):
        _call("KVTool_Entry", self.handle, event, path.handle, graph.handle, x, y, key)

    def cancel(self, path, graph):
        _call("KVTool_Cancel", self.handle, path.handle, graph.handle)

    def _answer(self, name):
        value = ctypes.c_int()
        _call(name, self.handle, ctypes.byref(value))
        return value.value

    @property
    def condition(self):
        return self._answer("KVTool_GetCondition")

    @property
    def operating(self):
        return bool(self._answer("KVTool_IsOperating"))

    @property
    def modified(self):
        return bool(self._answer("KVTool_DidModify"))

    def clear_modified(self):
        _call("KVTool_ClearModifiedFlag", self.handle)


class Redraw(_Handle):
    """One update of a view: only what an edit changed is drawn."""

    _create, _destroy = "KVRedraw_Create", "KVRedraw_Destroy"

    def __init__(self, path, graph, tool=None):
        super().__init__()
        _call("KVRedraw_SetPath", self.handle, path.handle)
        _call("KVRedraw_SetGraph", self.handle, graph.handle)
        if tool is not None:
            _call("KVRedraw_SetTool", self.handle, tool.handle)

    def before(self):
        _call("KVRedraw_DrawBefore", self.handle)

    def after(self):
        _call("KVRedraw_DrawAfter", self.handle)

    def draw(self):
        _call("KVRedraw_Draw", self.handle)

    def end(self):
        _call("KVRedraw_End", self.handle)


class Fill(_Handle):
    """Coverage of pixel rows by paths (even-odd, anti-aliased). Keep the
    paths added alive and unchanged while the filler lives."""

    _create, _destroy = "KVFill_Create", "KVFill_Destroy"

    def add(self, path, flags=_c.FIND_ALL):
        _call("KVFill_AddPath", self.handle, path.handle, flags)

    def row(self, x0, y, count):
        values = (ctypes.c_double * count)()
        _call("KVFill_ScanLine", self.handle, x0, y, values, count)
        return list(values)


class Steps(_Handle):
    """Points spaced along paths. Keep the paths added alive and unchanged
    while the stepper lives."""

    _create, _destroy = "KVSteps_Create", "KVSteps_Destroy"

    def add(self, path, flags=_c.FIND_ALL):
        _call("KVSteps_AddPath", self.handle, path.handle, flags)

    def points(self, interval):
        _call("KVSteps_SetInterval", self.handle, interval)
        x, y = ctypes.c_double(), ctypes.c_double()
        while True:
            code = _lib.KVSteps_NextPoint(self.handle, ctypes.byref(x), ctypes.byref(y))
            if code == _c.NO_FURTHER_POINT:
                return
            _check(code, "KVSteps_NextPoint")
            yield Point(x.value, y.value)


class HostDC:
    """A device context over 32-bit pixels 0x00RRGGBB, for hosts without
    Windows (the library's host family)."""

    def __init__(self, width, height, pixels=None, stride=None):
        """Over new black pixels the DC owns, or over the host's pixels: a
        writable buffer (a bytearray, say) of at least stride * height bytes,
        rows stride bytes apart (4 * width unless given), kept alive by the DC."""
        handle = ctypes.c_void_p()
        if pixels is None:
            _call("KVHost_CreateDC", width, height, ctypes.byref(handle))
        else:
            stride = 4 * width if stride is None else stride
            view = memoryview(pixels).cast("B")
            if view.readonly or view.nbytes < stride * height:
                raise ValueError("pixels: a writable buffer of stride * height bytes is needed")
            self._pixels = (ctypes.c_ubyte * view.nbytes).from_buffer(pixels)
            _call("KVHost_CreateDCOnPixels", self._pixels, width, height, stride, ctypes.byref(handle))
        self._handle, self.width, self.height = handle, width, height

    @property
    def handle(self):
        if self._handle is None:
            raise ValueError("HostDC is closed")
        return self._handle

    def pixels(self):
        """The pixels, rows from the top, as a list of rows of ints."""
        stride = 4 * self.width
        buffer = (ctypes.c_uint32 * (self.width * self.height))()
        _call("KVHost_ReadPixels", self.handle, buffer, stride, stride * self.height)
        return [list(buffer[r * self.width:(r + 1) * self.width]) for r in range(self.height)]

    def close(self):
        if self._handle is not None:
            _lib.KVHost_DeleteDC(self._handle)
            self._handle = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def __del__(self):
        try:
            self.close()
        except Exception:
            pass


def set_key(virtual_key, down):
    """Tells the library whether a key is down (hosts without Windows)."""
    _call("KVHost_SetKeyState", virtual_key, int(bool(down)))


def set_config_int(index, value):
    _call("KVConfig_SetInt", index, value)


def config_int(index):
    value = ctypes.c_int()
    _call("KVConfig_GetInt", index, ctypes.byref(value))
    return value.value
