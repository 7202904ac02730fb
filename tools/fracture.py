#!/usr/bin/env python3
"""Cuts a convex solid (a box or a sphere) into Voronoi cells: the pieces of a fractured crushable.

Each cell is the solid intersected with the half-spaces nearer to its seed than to any other seed, so
cells are convex, fill the solid exactly and can use convex colliders. Deterministic for a seed.

Used by tools/make_content.py; run it directly to print a cut's statistics:
    tools/fracture.py box 1 1 1 --pieces 6 --seed 3
"""

import argparse
import itertools
import math
import random

EPS = 1e-6


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    length = math.sqrt(dot(a, a))
    return scale(a, 1.0 / length) if length > EPS else (0.0, 0.0, 0.0)


def box_planes(size):
    """Half-spaces n·x <= d of a box centred on the origin."""
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    return [((1, 0, 0), hx), ((-1, 0, 0), hx), ((0, 1, 0), hy), ((0, -1, 0), hy), ((0, 0, 1), hz), ((0, 0, -1), hz)]


def sphere_directions(subdivisions=1):
    """Unit directions of an icosphere's vertices: a sphere as tangent planes."""
    t = (1 + math.sqrt(5)) / 2
    verts = [norm(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t),
                               (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11),
             (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        cache = {}

        def middle(i, j):
            key = (min(i, j), max(i, j))
            if key not in cache:
                cache[key] = len(verts)
                verts.append(norm(scale(add(verts[i], verts[j]), 0.5)))
            return cache[key]

        new_faces = []
        for a, b, c in faces:
            ab, bc, ca = middle(a, b), middle(b, c), middle(c, a)
            new_faces += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
        faces = new_faces
    return verts


def sphere_planes(radius, subdivisions=1):
    # Tangent planes at the radius: the polyhedron circumscribes the sphere a little; pull it in so its
    # volume roughly matches.
    return [(d, radius * 0.97) for d in sphere_directions(subdivisions)]


def intersect(p1, p2, p3):
    (n1, d1), (n2, d2), (n3, d3) = p1, p2, p3
    det = dot(n1, cross(n2, n3))
    if abs(det) < 1e-9:
        return None
    return scale(add(add(scale(cross(n2, n3), d1), scale(cross(n3, n1), d2)), scale(cross(n1, n2), d3)), 1.0 / det)


def inside(point, planes):
    return all(dot(n, point) <= d + 1e-5 for n, d in planes)


def cell_faces(planes):
    """The faces of the convex polytope of `planes`: for each plane, its vertices in order, outward."""
    vertices = []
    for a, b, c in itertools.combinations(range(len(planes)), 3):
        p = intersect(planes[a], planes[b], planes[c])
        if p is not None and inside(p, planes):
            if not any(dot(sub(p, q), sub(p, q)) < 1e-10 for q in vertices):
                vertices.append(p)
    faces = []
    for n, d in planes:
        on = [v for v in vertices if abs(dot(n, v) - d) < 1e-5]
        if len(on) < 3:
            continue
        centre = scale(on[0], 0)
        for v in on:
            centre = add(centre, v)
        centre = scale(centre, 1.0 / len(on))
        # Sort around the plane normal.
        u = norm(sub(on[0], centre))
        w = cross(n, u)
        on.sort(key=lambda v: math.atan2(dot(sub(v, centre), w), dot(sub(v, centre), u)))
        faces.append((n, on))
    return vertices, faces


def voronoi_cells(shape_planes, seeds):
    cells = []
    for i, si in enumerate(seeds):
        planes = list(shape_planes)
        for j, sj in enumerate(seeds):
            if i == j:
                continue
            n = norm(sub(sj, si))
            planes.append((n, dot(n, scale(add(si, sj), 0.5))))
        vertices, faces = cell_faces(planes)
        if len(faces) >= 4:
            cells.append((vertices, faces))
    return cells


def random_seeds(count, extents, planes, rng):
    seeds = []
    while len(seeds) < count:
        p = tuple(rng.uniform(-e, e) for e in extents)
        # Keep seeds apart, so no cell is a sliver.
        if inside(p, planes) and all(math.dist(p, q) > 0.35 * min(extents) for q in seeds):
            seeds.append(p)
    return seeds


def mesh_of(faces, centre, shrink):
    """A flat-shaded triangle mesh of a cell, relative to `centre`, scaled by `shrink` about it so that
    neighbouring pieces do not start out pressed into each other."""
    vertices, normals, uv, triangles = [], [], [], []
    for n, ring in faces:
        base = len(vertices)
        u_axis = norm(sub(ring[1], ring[0]))
        v_axis = cross(n, u_axis)
        for v in ring:
            local = scale(sub(v, centre), shrink)
            vertices.append([round(c, 5) for c in local])
            normals.append([round(c, 5) for c in n])
            uv.append([round(dot(local, u_axis) + 0.5, 4), round(dot(local, v_axis) + 0.5, 4)])
        for k in range(1, len(ring) - 1):
            triangles += [base, base + k, base + k + 1]
    return {"vertices": vertices, "normals": normals, "uv": uv, "triangles": triangles}


def cut(shape, size, pieces, seed, shrink=0.94):
    """Returns [(centre, mesh)] for the cells of a cut."""
    rng = random.Random(seed)
    if shape == "box":
        planes = box_planes(size)
        extents = [s / 2 for s in size]
    elif shape == "sphere":
        planes = sphere_planes(size[0] / 2)
        extents = [size[0] / 2] * 3
    else:
        raise ValueError("unknown shape " + shape)
    seeds = random_seeds(pieces, extents, planes, rng)
    out = []
    for vertices, faces in voronoi_cells(planes, seeds):
        centre = scale(vertices[0], 0)
        for v in vertices:
            centre = add(centre, v)
        centre = scale(centre, 1.0 / len(vertices))
        out.append(([round(c, 5) for c in centre], mesh_of(faces, centre, shrink)))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("shape", choices=["box", "sphere"])
    parser.add_argument("size", type=float, nargs=3)
    parser.add_argument("--pieces", type=int, default=6)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    for centre, mesh in cut(args.shape, args.size, args.pieces, args.seed):
        print(f"piece at {centre}: {len(mesh['vertices'])} vertices, {len(mesh['triangles']) // 3} triangles")


if __name__ == "__main__":
    main()
