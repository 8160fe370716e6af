"""The two people of Crumbleway, drawn from a small rig.

The courier (the player, violet) and the companion (orange). A pose gives
angles in degrees measured from straight down, positive towards the way the
person faces. Units: a standing person is about 100 units tall; the caller
scales. Drawn facing right; facing=-1 mirrors about the hip.
"""

import math

from artlib import P, ellipse, fill_stroke, limb, mix, poly, rrect, shaded, with_alpha

THIGH, SHIN = 19.0, 19.0
TORSO = 27.0
UPPER, FORE = 14.0, 13.0
HEAD_R = 15.5
LEG_W, ARM_W = 9.5, 7.0

STYLE = {
    "hero": dict(coat=("violet_lo", "violet", "violet_hi"), cap=True, satchel=True, scarf=False),
    "companion": dict(coat=("orange_lo", "orange", "orange_hi"), cap=False, satchel=False, scarf=True),
}


def _dir(a):
    r = math.radians(a)
    return math.sin(r), math.cos(r)


def _add(p, d, l):
    return (p[0] + d[0] * l, p[1] + d[1] * l)


def stand_pose():
    return dict(lean=2, legs=[(-4, 2), (5, 2)], arms=[(-12, 18), (10, 18)], tilt=0)


def run_pose(phase, strength=1.0):
    """Run cycle; phase 0..1."""
    f = 2 * math.pi * phase
    legs, arms = [], []
    for off in (math.pi, 0.0):  # back leg, front leg
        g = f + off
        thigh = (36 * math.sin(g) + 6) * strength
        knee = 12 + 70 * max(0.0, math.cos(g)) ** 1.3 * strength
        legs.append((thigh, knee))
    for off in (0.0, math.pi):  # back arm swings with front leg
        g = f + off
        arms.append((-38 * math.sin(g) * strength + 4, 70 + 15 * math.sin(g)))
    return dict(lean=13 * strength, legs=legs, arms=arms, tilt=-4, bob=2.5 * math.cos(2 * f) * strength,
                scarf_phase=phase)


def jump_pose():
    return dict(lean=6, legs=[(-28, 40), (62, 95)], arms=[(-150, 20), (150, -25)], tilt=-6)


def leap_pose():
    return dict(lean=10, legs=[(-40, 30), (75, 80)], arms=[(-160, 10), (160, 15)], tilt=-10)


def sit_pose():
    return dict(lean=-4, legs=[(85, 80), (95, 95)], arms=[(-25, 10), (30, 35)], tilt=0, sit=True)


def wave_pose():
    return dict(lean=0, legs=[(-5, 2), (6, 2)], arms=[(-10, 15), (165, -35)], tilt=4)


def fall_pose():
    return dict(lean=-20, legs=[(40, 60), (-20, 50)], arms=[(-150, -30), (95, -40)], tilt=15)


def talk_pose(gesture=0.0):
    return dict(lean=2, legs=[(-5, 2), (6, 2)], arms=[(-12, 18), (40 + 50 * gesture, 40 + 40 * gesture)], tilt=-2)


def joints(pose):
    lean = pose.get("lean", 0)
    hip = (0.0, 0.0)
    ld = _dir(lean + 180)  # up the torso
    shoulder = _add(hip, ld, TORSO - 3)
    neck = _add(hip, ld, TORSO)
    head = _add(neck, _dir(lean + 180 + pose.get("tilt", 0)), 12.5)
    legs = []
    for thigh, knee in pose["legs"]:
        k = _add(hip, _dir(thigh), THIGH)
        a = _add(k, _dir(thigh - knee), SHIN)
        legs.append((k, a, thigh - knee))
    arms = []
    for sh, el in pose["arms"]:
        e = _add(shoulder, _dir(sh), UPPER)
        h = _add(e, _dir(sh + el), FORE)
        arms.append((e, h))
    return dict(hip=hip, shoulder=shoulder, neck=neck, head=head, legs=legs, arms=arms, lean=lean)


def sole_depth(pose):
    j = joints(pose)
    return max(a[1] for _, a, _ in j["legs"]) + 4.0


def draw_person(ctx, who, pose, x, y, scale, facing=1, lw=2.6, anchor="feet"):
    """Draw at (x, y): the lowest sole (anchor 'feet') or the hip ('hip')."""
    st = STYLE[who]
    j = joints(pose)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale * facing, scale)
    if anchor == "feet":
        ctx.translate(0, -sole_depth(pose) - pose.get("bob", 0))
    lw = lw / scale
    coat_lo, coat, coat_hi = (P[k] for k in st["coat"])
    dark = lambda c: mix(c, P["ink"], 0.28)
    hip, sh = j["hip"], j["shoulder"]

    def leg(i, back):
        k, a, shin_ang = j["legs"][i]
        tc = dark(P["trouser"]) if back else P["trouser"]
        limb(ctx, [hip, k, a], LEG_W, tc, lw)
        # boot pointing forward
        fd = _dir(shin_ang + 90)
        bx, by = a[0] + fd[0] * 3.5, a[1] + fd[1] * 3.5 + 1.0
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(-math.radians(shin_ang))
        ellipse(ctx, 0, 0, 7.0, 4.2)
        fill_stroke(ctx, dark(P["leather_lo"]) if back else P["leather_lo"], lw)
        ctx.restore()

    def arm(i, back):
        e, h = j["arms"][i]
        cc = dark(coat) if back else coat
        limb(ctx, [sh, e], ARM_W + 0.5, cc, lw)
        limb(ctx, [e, h], ARM_W, cc, lw)
        ctx.arc(h[0], h[1], 4.3, 0, 2 * math.pi)
        fill_stroke(ctx, dark(P["skin"]) if back else P["skin"], lw)

    # scarf trails behind, under everything
    if st["scarf"]:
        ph = pose.get("scarf_phase", 0.0)
        n = j["neck"]
        wave = [(-10 - 7 * i, 3 + 3.0 * math.sin(2 * math.pi * (ph * 2 + i * 0.22)) + i * 1.5) for i in range(5)]
        top = [(n[0] + 4, n[1] - 1)] + [(n[0] + wx, n[1] + wy - 3) for wx, wy in wave]
        bot = [(n[0] + wx - 1, n[1] + wy + 3) for wx, wy in reversed(wave)] + [(n[0] + 3, n[1] + 5)]
        poly(ctx, top + bot)
        fill_stroke(ctx, P["gold"], lw)

    arm(0, True)
    leg(0, True)

    # satchel behind the hip
    if st["satchel"]:
        ctx.save()
        ctx.translate(*hip)
        ctx.rotate(math.radians(j["lean"]))
        rrect(ctx, -19, -17, 15, 14, 3.5)
        fill_stroke(ctx, shaded(-19, -17, -4, -3, P["leather_lo"], P["leather"], mix(P["leather"], P["white"], 0.3)), lw)
        ctx.restore()

    # torso
    ctx.save()
    ctx.translate(*hip)
    ctx.rotate(math.radians(j["lean"]))
    rrect(ctx, -10.5, -TORSO - 1, 21, TORSO + 5, 8)
    fill_stroke(ctx, shaded(-10, -TORSO, 10, 4, coat_lo, coat, coat_hi), lw)
    rrect(ctx, -10.5, -2, 21, 6.5, 3)
    fill_stroke(ctx, P["trouser"], lw)
    if st["satchel"]:
        ctx.set_line_width(3.2)
        ctx.set_source_rgba(*P["leather_lo"])
        ctx.move_to(7, -TORSO + 2)
        ctx.line_to(-9, -5)
        ctx.stroke()
    else:
        # zip and collar of the companion's jacket
        ctx.set_line_width(1.6)
        ctx.set_source_rgba(*coat_lo)
        ctx.move_to(4, -TORSO + 3)
        ctx.line_to(4, -3)
        ctx.stroke()
    ctx.restore()

    leg(1, False)

    # head
    hx, hy = j["head"]
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(math.radians(j["lean"] + pose.get("tilt", 0)))
    if not st["cap"]:
        # spiky hair behind the head
        poly(ctx, [(-14, -4), (-21, -9), (-13, -12), (-17, -19), (-7, -16), (-4, -23), (3, -16), (11, -19), (9, -11), (15, -9)])
        fill_stroke(ctx, P["hair"], lw)
    ctx.arc(0, 0, HEAD_R, 0, 2 * math.pi)
    fill_stroke(ctx, shaded(-HEAD_R, -HEAD_R, HEAD_R, HEAD_R, P["skin_lo"], P["skin"], mix(P["skin"], P["white"], 0.35)), lw)
    if st["cap"]:
        # hair at the back, then the cap with its visor to the front
        ellipse(ctx, -11.5, 3, 4.5, 6.5)
        fill_stroke(ctx, P["hair"], lw)
        ctx.new_path()
        ctx.arc(0, -4, HEAD_R + 1.0, math.pi * 1.0, math.pi * 2.0)
        ctx.close_path()
        fill_stroke(ctx, shaded(-15, -18, 15, -2, coat_lo, coat, coat_hi), lw)
        poly(ctx, [(6, -6.5), (22, -5.5), (21, -2.5), (6, -3)])
        fill_stroke(ctx, coat_lo, lw)
        ctx.arc(-1, -9, 3.2, 0, 2 * math.pi)
        fill_stroke(ctx, P["gold"], lw * 0.7)
    else:
        # goggles on the forehead
        poly(ctx, [(-12, -9), (13, -8)], close=False)
        ctx.set_line_width(3.0)
        ctx.set_source_rgba(*P["ink"])
        ctx.stroke()
        ellipse(ctx, 8, -8.5, 5.5, 4.2)
        fill_stroke(ctx, shaded(3, -12, 13, -4, mix(P["cyan"], P["ink"], 0.4), P["cyan"], P["white"]), lw * 0.8)
        # front fringe
        poly(ctx, [(-12, -10), (-6, -16.5), (2, -15.5), (10, -13.5), (3, -12), (-4, -11)])
        fill_stroke(ctx, P["hair_hi"], lw * 0.7)
    # face
    ellipse(ctx, 7.5, 2.5, 2.6, 3.4)
    ctx.set_source_rgba(*P["ink"])
    ctx.fill()
    ctx.arc(8.3, 1.3, 1.0, 0, 2 * math.pi)
    ctx.set_source_rgba(*P["white"])
    ctx.fill()
    ellipse(ctx, 3.5, 8, 3.2, 2.0)
    ctx.set_source_rgba(*with_alpha(P["red"], 0.35))
    ctx.fill()
    ctx.move_to(10, 7.5)
    ctx.curve_to(11.5, 9.2, 13.2, 8.8, 14, 7.2)
    ctx.set_line_width(1.4)
    ctx.set_source_rgba(*P["ink"])
    ctx.stroke()
    ctx.restore()

    arm(1, False)
    ctx.restore()
