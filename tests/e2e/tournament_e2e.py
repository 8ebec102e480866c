#!/usr/bin/env python3
"""End-to-end checks of the tournament in the real app, headless and in lock-step with the local table server,
each player a run of its own on the same tables: joining at once, the player limit, a restart's re-entry and the
countdown behind a lost focus.

usage: tournament_e2e.py CASE TESSIVO_BINARY"""

import json
import os
import sys
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "online", "peers"))

import fixture_tables  # noqa: E402
from e2e import Session, Skipped, app_env, cases_of, check, proxy_call, returning_player, run_case  # noqa: E402
from gamebot import GameBot  # noqa: E402

# The sessions' app clock starts at 2025-01-31 08:30:00 (e2e.Session's --utc); the tournament runs two hours more.
TOURNAMENT = {"Tournament_Id": {"S": "t1"}, "StartTime": {"S": "2025-01-31 08:00:00"}, "EndTime": {"S": "2025-01-31 10:30:00"},
              "SlotLimit": {"N": "1"}, "UserCount": {"N": "0"}, "UserLimit": {"N": "2"}}
LEFT_AT_START = 2 * 3600
POLL = 10  # the poll's first step comes 10 s after the identity, which comes a few seconds into the run


def new_identity(endpoint, pool):
    """A further identity of the namespace's pool, as the app would get one."""
    request = urllib.request.Request(endpoint + "/", data=json.dumps({"IdentityPoolId": pool}).encode(), method="POST",
                                     headers={"Content-Type": "application/x-amz-json-1.1",
                                              "X-Amz-Target": "AWSCognitoIdentityService.GetId"})
    with urllib.request.urlopen(request, timeout=30) as answer:
        return json.loads(answer.read())["IdentityId"]


def player(run, identity):
    data = returning_player(run)
    with open(os.path.join(data, "settings.json")) as f:
        settings = json.load(f)
    settings["string"] = {"UserUniqueId": identity}
    with open(os.path.join(data, "settings.json"), "w") as f:
        json.dump(settings, f)
    return data


def together(sessions, command):
    """The same command to every session before any answer is read: their requests meet at the server."""
    for s in sessions:
        s.process.stdin.write(command + "\n")
        s.process.stdin.flush()
    return [s.process.stdout.readline().strip() for s in sessions]


def tournament(session):
    return session.ask("dump")["LeaderboardController"]


def joined(sessions, seconds=POLL + 8):
    """Game time in steps until every session has joined or re-entered and fetched; each one's state, and the time."""
    for _ in range(int(seconds * 2)):
        check(together(sessions, "wait 0.5") == ["ok"] * len(sessions), "a run did not wait")
        dumps = [s.ask("dump") for s in sessions]
        states = [d.get("LeaderboardController", {}) for d in dumps]  # none until the main scene is in
        if all(state.get("fetched") for state in states):
            return states, dumps[0]["time"]
    return states, dumps[0]["time"]


def case_join_limit_restart_and_focus(run):
    """Two players joining at once get consecutive counts, so slots 1 and 2 of a tournament of one player a slot;
    with its limit of 2 a third is refused; a restart re-enters with the countdown from the row; focus lost for
    30 s takes 30 s off the countdown, not 60."""
    endpoint = os.environ.get("TESSIVO_TEST_CLOUD_ENDPOINT")
    moto = os.environ.get("TESSIVO_TEST_MOTO_ENDPOINT")
    if not endpoint or not moto:
        raise Skipped("needs the local cloud peers: run scripts/test, which starts them")
    space = proxy_call(endpoint, "/__proxy/namespace", {"identity": True})
    host, port = moto.split("//")[1].split(":")

    def table(target, body):
        return fixture_tables._call(host, int(port), space["account"], "dynamodb", "DynamoDB_20120810." + target, body,
                                    "application/x-amz-json-1.0")

    def slot_row(identity):
        key = {"Unique_Id": {"S": identity}, "Tournament_Id": {"S": "t1"}}
        return table("GetItem", {"TableName": "Tessivo_Tournament_Slot", "Key": key, "ConsistentRead": True}).get("Item")

    def count():
        item = table("GetItem", {"TableName": "Tessivo_Tournament", "Key": {"Tournament_Id": {"S": "t1"}},
                                 "ConsistentRead": True})["Item"]
        return int(item["UserCount"]["N"])

    table("PutItem", {"TableName": "Tessivo_Tournament", "Item": TOURNAMENT})
    env = app_env(TESSIVO_CLOUD_ENDPOINT=endpoint, TESSIVO_CLOUD_IDENTITY_POOL=space["pool"], TZ="UTC")
    identities = [space["identity"], new_identity(endpoint, space["pool"]), new_identity(endpoint, space["pool"])]
    data = [player(run, identity) for identity in identities]

    first = [Session(run, data[0], env), Session(run, data[1], env)]
    states, _ = joined(first)
    check(all(s["started"] and s["fetched"] for s in states), f"not both joined: {states}")
    check(sorted(s["slot"] for s in states) == [1, 2], f"slots {[s['slot'] for s in states]}: counts not consecutive")
    check(count() == 2, f"UserCount {count()}")
    for identity, state in zip(identities, states):
        row = slot_row(identity)
        check(row and row["SlotNo"] == {"N": str(state["slot"])} and row["Square_BestScore"] == {"N": "0"}, f"row {row}")
    for s in first:
        s.close()

    third = Session(run, data[2], env)
    third.ask(f"wait {POLL + 8}")
    check(not tournament(third)["started"], f"a third player joined a tournament of two: {tournament(third)}")
    third.close()
    check(count() == 2 and slot_row(identities[2]) is None, f"the refused join left a count or a row: {count()}")

    again = Session(run, data[0], env)
    (state,), now = joined([again])
    check(state["started"] and state["slot"] == states[0]["slot"], f"not re-entered: {state}")
    check(abs(state["timeLeft"] - (LEFT_AT_START - now)) <= 1.5, f"the countdown was not set from the row: {state['timeLeft']} at {now}")
    check(count() == 2, "a re-entry counted again")
    before = state["timeLeft"]
    for command in ("focus lost", "wait 30", "focus gained", "wait 0.1"):
        again.ask(command)
    taken = before - tournament(again)["timeLeft"]
    check(abs(taken - 30) <= 1.5, f"30 s away took {taken} s off the countdown")
    again.close()


def bot_on(session):
    """A game bot that plays through an open session's pipes."""
    bot = GameBot.__new__(GameBot)
    bot.proc, bot.log, bot.neighbours = session.process, [], None
    return bot


def case_seeded_game_ignores_the_join(run):
    """The same seed and the same moves deal the same game whether the player joined a tournament before it or
    not: the join's pick of an avatar does not draw from the game's stream."""
    endpoint = os.environ.get("TESSIVO_TEST_CLOUD_ENDPOINT")
    moto = os.environ.get("TESSIVO_TEST_MOTO_ENDPOINT")
    if not endpoint or not moto:
        raise Skipped("needs the local cloud peers: run scripts/test, which starts them")
    host, port = moto.split("//")[1].split(":")
    boards = {}
    for joins in (True, False):
        # A cloud of its own each, one with a tournament running and one without.
        space = proxy_call(endpoint, "/__proxy/namespace", {"identity": True})
        if joins:
            fixture_tables._call(host, int(port), space["account"], "dynamodb", "DynamoDB_20120810.PutItem",
                                 {"TableName": "Tessivo_Tournament", "Item": TOURNAMENT}, "application/x-amz-json-1.0")
        env = app_env(TESSIVO_CLOUD_ENDPOINT=endpoint, TESSIVO_CLOUD_IDENTITY_POOL=space["pool"], TZ="UTC")
        session = Session(run, player(run, space["identity"]), env)
        try:
            session.ask(f"wait {POLL + 8}")
            state = tournament(session)
            check(state["started"] == joins, f"joined {state['started']}, expected {joins}: {state}")
            session.ask("tap MainMenu/MainContainer/Modes/Classic")
            session.ask("wait 3")
            bot = bot_on(session)
            moves = [bot.play_move() for _ in range(4)]
            check(all(moves), f"a move did not go through: {moves}")
            game = bot.game()
            boards[joins] = ([c["colour"] for c in game["cells"]], [s["template"] for s in game["tray"]], game["score"])
        finally:
            session.close()
    check(boards[True] == boards[False], f"after the join {boards[True]}, without it {boards[False]}")


if __name__ == "__main__":
    sys.exit(run_case(__doc__, cases_of(globals())))
