#!/usr/bin/env python3
"""Writes scenes/benchmark.json: the benchmark course of fixed make-up, built from the game's own
components and templates. A 400 m river between two banks; the player's boat; 3 opponents and 10
logs, each on its own 20-waypoint path; 20 floating props; 30 trigger volumes along the course;
the HUD with its clock running. Run it again after changing the make-up; the bench reads only
the JSON it writes."""
import json
import math
import os

LENGTH = 400.0
WAYPOINTS = 20


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def place(x, y, z):
    return {"position": [round(x, 3), round(y, 3), round(z, 3)]}


def bank(name, side):
    points = [[side * (14 + 2 * math.sin(i)), 0, -20 + i * (LENGTH + 40) / 10] for i in range(11)]
    return {"name": name, "components": [{"type": "BankCollider", "fields": {
        "points": [[round(v, 3) for v in p] for p in points], "height": 3, "depth": 2,
        "thickness": 8}}]}


def path(name, lane, phase):
    """A weave down the river and back, WAYPOINTS long; followers loop to its start."""
    points = []
    for i in range(WAYPOINTS):
        z = 10 + (LENGTH - 20) * i / (WAYPOINTS - 1)
        points.append({"name": "W%d" % i, "transform": place(lane + 3 * math.sin(i + phase), 0, z)})
    return {"name": name, "children": points}


def scene():
    objects = [
        {"name": "GameController", "components": [{"type": "GameManager", "fields": {
            "PlayerCars": [{"template": "templates/boat_0.json"},
                           {"template": "templates/boat_1.json"},
                           {"template": "templates/boat_2.json"}],
            "Sound": ref("/LevelSound", "AudioSource"),
            "LevelCompletePanel": ref("/HudCanvas/LevelComplete"),
            "LevelFailedPanel": ref("/HudCanvas/LevelFailed"),
            "PausePanel": ref("/HudCanvas/Pause"),
            "rewardpanel": ref("/HudCanvas/Reward Panel time"),
            "RateUsPanel": ref("/HudCanvas/RateUs"),
            "modeInfoPanel": ref("/HudCanvas/ModeInfo"),
            "btnmanul": ref("/HudCanvas/SwitchManual"),
            "btnautomatic": ref("/HudCanvas/SwitchAuto"),
            "controlerbutton": ref("/HudCanvas/Controller Buttons"),
            "farRevimage": ref("/HudCanvas/DirectionButton/arrow", "Image"),
            "farsprite": "arrow", "Backsprite": "arrow down",
            "speedmeterslidr": ref("/HudCanvas/SpeedMeter", "Slider"),
            "Camera": ref("/Main Camera"),
            "TUTETEXT": ref("/HudCanvas/TuteText"),
            "usecollisionpadle": False,
            "leftsplashcube": ref("/Splashes/leftsplashcube"),
            "rightsplashcube": ref("/Splashes/rightsplashcube"),
            "modlevel": 2, "racemode": True, "rivercrossmode": False,
            # The clock runs all through the benchmark and never runs out.
            "booltimestart": True, "timer": 1000000, "UnlockNextLevels": 3,
            "startingtext": ref("/HudCanvas/startingtext", "Text"),
            "AIships": [ref("/Opponent%d" % k) for k in range(3)]}}]},
        {"instance": "templates/hud.json"},
        {"name": "LevelSound", "components": [{"type": "AudioSource", "fields": {
            "clip": "race_loop", "volume": 0.5, "loop": True, "playOnAwake": True}}]},
        {"name": "Main Camera", "components": [
            {"type": "Camera", "fields": {"farClipPlane": 400, "fieldOfView": 60}},
            {"type": "FollowCamera", "fields": {"targetTag": "player", "distance": 7, "height": 3.2}}],
         "transform": {"position": [0, 4, -8], "rotation": [14, 0, 0]}},
        {"name": "Splashes", "children": [
            {"name": side + "splashcube", "tag": side + "splashcube", "layer": 8, "components": [
                {"type": "BoxCollider", "fields": {"size": [0.2, 0.2, 0.2], "isTrigger": True}},
                {"type": "Rigidbody", "fields": {"isKinematic": True, "useGravity": False}}]}
            for side in ("left", "right")]},
        bank("WestBank", -1), bank("EastBank", 1),
        {"name": "SpawnPoint", "tag": "SpawnPoint", "transform": place(0, 0, 0)},
        {"name": "Target", "tag": "Target", "transform": place(0, 0, 20)},
        {"name": "Current", "components": [{"type": "Player"}]},
        {"name": "Volumes", "children": [
            {"name": "Volume%d" % i, "transform": place(0, 0.5, 10 + i * 12.5), "components": [
                {"type": "BoxCollider", "fields": {"size": [24, 4, 1], "isTrigger": True}}]}
            for i in range(30)]},
    ]
    for k in range(3):
        objects.append({"instance": "templates/opponent.json", "name": "Opponent%d" % k,
                        "transform": place(-6 + 6 * k, 0, -6), "overrides": [
                            {"component": "WaterAITraffic", "fields": {
                                "PathGroup": ref("/Paths/Opponent%d" % k),
                                "carSpeed": 3.4 - 0.3 * k}}]})
    paths = [path("Opponent%d" % k, -6 + 6 * k, k) for k in range(3)]
    paths += [path("Log%d" % k, -8 + 1.6 * k, 0.7 * k) for k in range(10)]
    objects.append({"name": "Paths", "children": paths})
    objects.append({"name": "Logs", "children": [
        {"name": "Log%d" % k, "transform": paths[3 + k]["children"][0]["transform"], "components": [
            {"type": "BoxCollider", "fields": {"size": [3.2, 0.55, 0.55]}},
            {"type": "wood_moving", "fields": {
                "PathGroup": ref("/Paths/Log%d" % k), "carSpeed": 1.4, "SensorLength": 6,
                "damping": 1.5, "DistanceFromWaypoint": 1.5}}],
         "children": [{"name": "Roll", "components": [{"type": "woodrotate"}]}]}
        for k in range(10)]})
    props = []
    for k in range(20):
        at = place(-9 + (k % 7) * 3, 0.2, 15 + k * 19)
        if k % 2 == 0:
            props.append({"name": "Buoy%d" % k, "transform": at, "components": [
                {"type": "Rigidbody", "fields": {"mass": 0.4, "drag": 1.5, "angularDrag": 2}},
                {"type": "SphereCollider", "fields": {"radius": 0.45}},
                {"type": "FloatingObjectzz", "fields": {
                    "waterLevel": 0, "floatHeight": 1.0, "buoyancyCentreOffset": [0, -0.2, 0],
                    "bounceDamp": 0.08}}]})
        else:
            props.append({"name": "Crate%d" % k, "transform": at, "components": [
                {"type": "Rigidbody", "fields": {
                    "mass": 0.6, "useGravity": False, "drag": 2, "angularDrag": 2}},
                {"type": "BoxCollider", "fields": {"size": [0.9, 0.9, 0.9]}},
                {"type": "floating_object_csharp", "fields": {
                    "verticalSpeed": 1.2, "verticalDistance": 0.25, "horizontalSpeed": 0.3,
                    "spinSpeed": 0.4}}]})
    objects.append({"name": "Props", "children": props})
    return {"meta": "Benchmark course of fixed make-up, written by make_benchmark_scene.py.",
            "objects": objects}


here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "scenes", "benchmark.json"), "w") as out:
    json.dump(scene(), out, indent=1)
    out.write("\n")
with open(os.path.join(here, "build.json"), "w") as out:
    json.dump({"scenes": ["benchmark"]}, out, indent=1)
    out.write("\n")
