"""The Python module over the shared library: building and reading paths,
measuring them, the formats, the tools drawing into a pixel buffer, and
errors raised with the library's code."""
import math
import os
import random
import re
from pathlib import Path as FilePath

import pytest

import kavrel
from kavrel import KavrelError, Path, make_knot

HEADER = FilePath(__file__).resolve().parents[3] / "include" / "kavrel.h"
KAPPA = 0.5522847498307935


def quarter(path, **options):
    """The quarter circle about the origin from (100, 0) to (0, 100)."""
    path.add_curve([make_knot(100, 0, forward=(100, 100 * KAPPA)),
                    make_knot(0, 100, backward=(100 * KAPPA, 100))], **options)


@pytest.mark.skipif(not HEADER.exists(), reason=f"no header at {HEADER}")
def test_every_named_number_has_the_headers_value():
    declared = dict(re.findall(r"^\s+KV_(\w+) = (0x[0-9A-Fa-f]+|\d+)", HEADER.read_text(), re.M))
    assert declared, "no constants found"
    for name, value in declared.items():
        assert getattr(kavrel, name) == int(value, 0), name


def test_a_path_built_knot_by_knot_reads_back():
    with Path() as path:
        path.page = (0, 0, 600, 400)
        path.add_curve([(0, 0), (10, 0), (10, 10)], closed=True)
        path.begin_group(selected=False)
        quarter(path, selected=False)
        path.end_group()
        curves = path.curves()
        assert len(curves) == 2
        assert curves[0].closed and curves[0].selected and curves[0].depth == 0 and curves[0].group == -1
        assert [k.anchor for k in curves[0].knots] == [(0, 0), (10, 0), (10, 10)]
        assert curves[1].depth == 1 and curves[1].group == 0 and not curves[1].selected
        assert curves[1].knots[0].forward == (100, 100 * KAPPA)
        assert curves[1].knots[0].flags & kavrel.KNOT_FORWARD_OUT
        assert path.groups() == [kavrel.Group(False, 1, -1, 1, 0)]
        assert path.page == (0, 0, 600, 400)


def test_random_paths_survive_the_table_and_the_other_forms():
    rng = random.Random(5)
    for _ in range(40):
        with Path() as path:
            path.page = (0, 0, 600, 400)
            for _ in range(rng.randint(1, 4)):
                knots = [make_knot(rng.uniform(0, 600), rng.uniform(0, 400),
                                   forward=(rng.uniform(0, 600), rng.uniform(0, 400)))
                         for _ in range(rng.randint(1, 5))]
                path.add_curve(knots, closed=rng.random() < 0.5, selected=rng.random() < 0.5)
            table = path.to_table()
            with Path.from_table(table) as copy:
                assert copy.to_table() == table
                assert copy.curves() == path.curves()
            with Path.from_tag(path.to_tag()) as copy:
                assert len(copy.curves()) == len(path.curves())
            with Path.from_ai(path.to_ai()) as copy:
                assert len(copy.curves()) == len(path.curves())


@pytest.mark.skipif(not kavrel._library.has("KVSVGToPath"), reason="a build without SVG")
def test_svg_carries_the_curves():
    with Path() as path:
        path.page = (0, 0, 200, 200)
        quarter(path)
        path.add_curve([(10, 10), (50, 10), (50, 50)], closed=True)
        text = path.to_svg()
        assert text.startswith(b"<") and b"<path" in text
        with Path.from_svg(text) as back:
            curves = back.curves()
            assert len(curves) == 2 and curves[1].closed
            assert [k.anchor for k in curves[1].knots] == [(10, 10), (50, 10), (50, 50)]


def test_bounds_transform_length_nearest_and_split():
    with Path() as path:
        quarter(path)
        b = path.bounds(tolerance=1e-6)
        assert b.left == pytest.approx(0, abs=1e-6) and b.bottom == pytest.approx(100, abs=1e-6)
        assert path.control_bounds() == (0, 0, 100, 100)
        assert path.length(tolerance=1e-6) == pytest.approx(math.pi * 50, rel=3e-4)
        middle = 100 * (4 + 3 * KAPPA) / 8
        point, tangent = path.point_at(path.length(tolerance=1e-9) / 2, tolerance=1e-9)
        assert point.x == pytest.approx(middle) and point.y == pytest.approx(middle)
        assert tangent.x == pytest.approx(-math.sqrt(0.5)) and tangent.y == pytest.approx(math.sqrt(0.5))
        near = path.nearest(200, 200)
        assert near.curve == 0 and near.segment == 0 and near.t == pytest.approx(0.5, abs=1e-9)
        assert path.nearest(200, 200, max_distance=1) is None
        assert path.split(0, 0, 0.5) == 1
        assert len(path.curve(0).knots) == 3
        assert path.curve(0).knots[1].anchor == pytest.approx((middle, middle))
        path.transform(1, 0, 0, 1, 5, -5)
        assert path.curve(0).knots[0].anchor == (105, -5)


def test_errors_carry_the_code_and_its_text():
    with Path() as path:
        with pytest.raises(KavrelError) as error:
            path.curve(0)
        assert error.value.code == kavrel.ERROR_INDEX
        assert error.value.text == "index out of range"
        with pytest.raises(KavrelError) as error:
            path.end_group()
        assert error.value.code == kavrel.ERROR_ORDER
        with pytest.raises(KavrelError) as error:
            Path.from_table(b"\0" * 10)
        assert error.value.code == kavrel.ERROR_TRUNCATED
        with pytest.raises(KavrelError) as error:
            path.bounds(tolerance=0)
        assert error.value.code == kavrel.ERROR_RESOLUTION
    assert kavrel.result_text(8) == "unknown result"


def test_a_closed_path_refuses_further_calls():
    path = Path()
    path.close()
    path.close()  # harmless
    with pytest.raises(ValueError):
        path.curves()


@pytest.mark.skipif(not kavrel._library.has("KVHost_CreateDC"), reason="a build without the host family")
def test_the_pen_draws_into_a_pixel_buffer():
    with HostView() as view, Path() as path, kavrel.Tool() as tool:
        tool.select(kavrel.ENTRY_PEN, path, view.graph)
        for x in (20, 60, 100):
            tool.event(kavrel.EVENT_PRESS, path, view.graph, x, 20)
            tool.event(kavrel.EVENT_RELEASE, path, view.graph, x, 20)
            assert tool.condition == kavrel.CONDITION_PEN_DRAWING
        tool.event(kavrel.EVENT_RIGHT_PRESS, path, view.graph, 100, 20)
        assert not tool.operating
        assert [k.anchor for k in path.curve(0).knots] == [(20, 20), (60, 20), (100, 20)]
        with kavrel.Redraw(path, view.graph) as redraw:
            redraw.draw()
            redraw.end()
        row = view.dc.pixels()[20]
        assert row[40] != 0 and row[80] != 0 and row[150] == 0  # ink on the segments, none beyond


@pytest.mark.skipif(not kavrel._library.has("KVHost_CreateDC"), reason="a build without the host family")
def test_a_graph_draws_into_the_hosts_own_pixels():
    pixels = bytearray(4 * 50 * 50)
    with kavrel.HostDC(50, 50, pixels) as dc, kavrel.Graph() as graph, Path() as path:
        graph.set_dc(dc)
        graph.set_view((0, 0, 50, 50))
        graph.set_bounds((0, 0, 50, 50))
        graph.draw_mode = kavrel.DRAW_HIDE_MARKS
        path.add_curve([(5, 25), (45, 25)])
        with kavrel.Redraw(path, graph) as redraw:
            redraw.draw()
            redraw.end()
        graph.close()  # before the DC it borrows
        row = pixels[4 * 50 * 25:4 * 50 * 26]
        assert any(row[4 * 20:4 * 21]) and not any(pixels[:4 * 50 * 5])
    with pytest.raises(ValueError):
        kavrel.HostDC(50, 50, bytes(4 * 50 * 50))


def test_fill_and_steps_follow_the_path():
    with Path() as path:
        path.add_curve([(0, 0), (100, 0), (100, 100), (0, 100)], closed=True)
        with kavrel.Fill() as fill:
            fill.add(path)
            row = fill.row(0, 50, 120)
        assert row[50] == pytest.approx(1) and row[110] == 0
        with kavrel.Steps() as steps:
            steps.add(path)
            points = list(steps.points(25))
        assert points[0] == (0, 0) and (100, 0) in points


class HostView:
    """A 200 x 200 view over the library's own pixels."""

    def __enter__(self):
        self.dc = kavrel.HostDC(200, 200)
        self.graph = kavrel.Graph()
        self.graph.set_dc(self.dc)
        self.graph.set_view((0, 0, 200, 200))
        self.graph.set_bounds((0, 0, 200, 200))
        return self

    def __exit__(self, *exc):
        self.graph.close()  # before the DC it borrows
        self.dc.close()


EXAMPLE = FilePath(__file__).resolve().parents[3] / "examples" / "build_path.py"


@pytest.mark.skipif(not EXAMPLE.exists(), reason=f"no example at {EXAMPLE}")
def test_the_example_runs():
    import subprocess
    import sys
    result = subprocess.run([sys.executable, str(EXAMPLE)], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr
    assert "%%EOF" in result.stdout


def test_two_squares_unite_into_one_outline():
    with Path() as path:
        path.add_curve([(0, 0), (10, 0), (10, 10), (0, 10)], closed=True)
        path.add_curve([(5, 5), (15, 5), (15, 15), (5, 15)], closed=True)
        path.combine(kavrel.COMBINE_UNITE)
        curves = path.curves()
        assert len(curves) == 1 and curves[0].closed
        b = path.bounds()
        assert (b.left, b.top) == pytest.approx((0, 0)) and (b.right, b.bottom) == pytest.approx((15, 15))
