# Plays the story with simple strategies under the game's rules, to check the balance of the run.
import json, sys
D = json.load(open(sys.argv[1]))
N = {n["key"]: n for n in D["nodeList"]}
PRICES = {"coffee": 1500, "macaron": 12000, "handcream": 25000, "lipstick": 48000, "perfume": 120000,
          "keyring": 18000, "cake": 35000, "ring": 450000, "hangover": 8000, "umbrella": 15000}
GIFT = {"coffee": (1, 2, None), "macaron": (2, 5, None), "handcream": (4, 3, None), "lipstick": (7, 4, None),
        "perfume": (12, 6, "세라"), "keyring": (1, 9, "초아"), "cake": (5, 5, None), "ring": (20, 20, None),
        "hangover": (0, 0, None), "umbrella": (0, 0, None)}
LOC = {"cafe": (20000, 5, 4, 0), "cinema": (30000, 4, 6, 0), "hangang": (15000, 6, 5, 0), "park": (70000, 3, 9, 0),
       "nightview": (50000, 9, 4, 0), "travel": (300000, 14, 14, 80)}
S, C = "세라", "초아"

class Game:
    def __init__(self, who, contact, jeal_weight, other=0.7):
        self.who, self.contact, self.jw, self.other = who, contact, jeal_weight, other
        self.aff = {S: 0, C: 0}; self.jeal = {S: 0, C: 0}; self.dist = {S: 0, C: 0}; self.cap = {S: 100, C: 100}
        self.frozen = False; self.mult = 1.0; self.money = 300000; self.items = {}; self.flags = {}
        self.day = 0; self.ending = None; self.log = []
    def stage(self, h):
        a = self.aff[h]
        return 4 if a >= 80 else 0
    def add_aff(self, h, d): self.aff[h] = max(-50, min(100, self.aff[h] + d))
    def add_jeal(self, h, d):
        if d > 0 and self.frozen: return
        if d > 0 and self.mult != 1.0: d = round(self.mult * d)
        self.jeal[h] = max(0, min(self.cap[h], self.jeal[h] + d))
    def add_dist(self, h, d): self.dist[h] = max(0, self.dist[h] + d)
    def buy(self, item):
        if item == "ring" and self.stage(S) < 4 and self.stage(C) < 4: return False
        if self.money < PRICES[item]: return False
        self.money -= PRICES[item]; self.items[item] = self.items.get(item, 0) + 1; return True
    def give(self, item, h):
        if self.items.get(item, 0) <= 0: return
        self.items[item] -= 1
        sd, cd, fav = GIFT[item]; base = sd if h == S else cd
        if fav and fav != h: base = max(1, int(base / 2))
        self.add_aff(h, base)
    def end_day(self):
        for h in (S, C):
            if self.jeal[h] >= 70: self.add_aff(h, -3)
        s, c, j = self.aff[S], self.aff[C], self.jeal[C]
        if not self.frozen and j >= 100: return "bad_scandal"
        if s <= -30 and c <= -30: return "bad_isolated"
        if c <= -20 and j >= 70: return "bad_choa_left"
        if self.day >= 17 and self.dist[S] >= 5: return "bad_sera_left"
        if self.day >= 15 and self.money <= 0: return "bad_bankrupt"
        return None
    def final(self):
        s, c, j = self.aff[S], self.aff[C], self.jeal[C]; ring = self.items.get("ring", 0) > 0
        if self.flags.get("route") == 4: return "bad_twotimer"
        if ring and s >= 95: return "true_sera"
        if ring and c >= 95 and j <= 40: return "true_choa"
        if s >= 80: return "good_sera"
        if c >= 80: return "good_choa"
        if s < 0 and c < 0: return "bad_isolated"
        return "normal"
    def score(self, ch):
        me, other = self.who, (C if self.who == S else S)
        a = {d["key"]: d["value"] for d in ch.get("affinityDelta", [])}
        j = {d["key"]: d["value"] for d in ch.get("jealousyDelta", [])}
        d = {d["key"]: d["value"] for d in ch.get("distanceDelta", [])}
        sc = 2 * a.get(me, 0) + self.other * a.get(other, 0) - self.jw * j.get(C, 0) * (0 if self.frozen else 1)
        sc -= 3 * d.get(S, 0)
        sc += ch.get("moneyDelta", 0) / 20000
        if ch.get("hook") == "buy": sc += 100 if ch["hookArg"] == "ring" else 0.5
        if ch.get("hook") == "give": sc += 2
        if ch.get("hook") == "flag" and ch["hookArg"].startswith("route:"):
            sc += 100 if ch["hookArg"] == ("route:1" if me == S else "route:2") else 0
        if ch.get("hook") in ("lowerJealousyCap", "freezeJealousy"): sc += 5
        return sc
    def hook(self, hook, arg):
        if hook == "buy": self.buy(arg)
        elif hook == "give": i, h = arg.split(":"); self.give(i, h)
        elif hook == "payday": self.money += 400000
        elif hook == "flag":
            name, _, v = arg.partition(":"); self.flags[name] = int(v) if v else 1
        elif hook == "freezeJealousy": self.frozen = True
        elif hook == "lowerJealousyCap":
            self.cap[C] = max(20, min(100, self.cap[C] - int(arg or 15))); self.jeal[C] = min(self.jeal[C], self.cap[C])
        elif hook == "rumor": self.mult = 1.5
    def play_scene(self, key, stop_hook):
        while key:
            n = N[key]
            if n.get("hook") == stop_hook: return
            key = self.step(n)
    def step(self, n):
        """Applies a node; returns the next key (None when the story waits elsewhere)."""
        if n.get("dayLabel"): self.day = n["day"]
        h = n.get("hook")
        if h == "date":
            self.date(); return n.get("next")
        if h == "night":
            self.night()
            e = self.end_day()
            if e: self.ending = e; return None
            return n.get("next")
        if h == "dayEnd":
            e = self.end_day()
            if e: self.ending = e; return None
        if h == "ending": self.ending = self.final(); return None
        if h: self.hook(h, n.get("hookArg", ""))
        check = next((f for f in ("affinityCheck", "jealousyCheck", "itemCheck", "flagCheck", "distanceCheck") if n.get(f)), None)
        if check:
            v = n[check]
            if check == "affinityCheck": ok = self.aff[v] >= n.get("affinityMin", 0)
            elif check == "jealousyCheck": ok = self.jeal[v] <= n.get("jealousyMax", 0)
            elif check == "itemCheck": ok = self.items.get(v, 0) > 0
            elif check == "flagCheck":
                x = self.flags.get(v, 0); ok = x >= n.get("flagMin", 0) and (n.get("flagMax", 0) == 0 or x <= n["flagMax"])
            else: ok = self.dist[v] <= n.get("distanceMax", 0)
            t = n.get("nextIfPass") if ok else n.get("nextIfFail")
            if t is not None: return t
        if n.get("choices"):
            opts = [c for c in n["choices"] if not c.get("requiresItem") or self.items.get(c["requiresItem"], 0) > 0]
            ch = max(opts, key=self.score)
            for d in ch.get("affinityDelta", []): self.add_aff(d["key"], d["value"])
            for d in ch.get("jealousyDelta", []): self.add_jeal(d["key"], d["value"])
            for d in ch.get("distanceDelta", []): self.add_dist(d["key"], d["value"])
            self.money = max(0, self.money + ch.get("moneyDelta", 0))
            if ch.get("hook"): self.hook(ch["hook"], ch.get("hookArg", ""))
            return ch["next"]
        return n.get("next")
    def date(self):
        h = self.who
        best = None
        for loc, (cost, sd, cd, req) in LOC.items():
            if req and self.aff[h] < req: continue
            if self.money - cost < 60000: continue
            gain = sd if h == S else cd
            if best is None or gain > best[1]: best = (loc, gain, cost)
        if not best:
            self.add_jeal(C, 8); self.add_dist(S, 1); self.play_scene("date_alone", "dateEnd"); return
        loc, gain, cost = best
        self.money -= cost; self.add_aff(h, gain)
        if h == S: self.add_jeal(C, 15)
        else: self.add_dist(S, 1)
        self.log.append(f"DAY {self.day} date {h} {loc}")
        self.play_scene(f"date_{'sera' if h == S else 'choa'}_{loc}", "dateEnd")
    def night(self):
        h = self.contact(self)
        if not h: return
        self.add_aff(h, 3)
        if h == S: self.add_jeal(C, 5)
        else: self.add_dist(S, 1)
        p = "night_sera" if h == S else "night_choa"
        key = f"{p}_d{self.day}" if f"{p}_d{self.day}" in N else f"{p}_msg"
        self.play_scene(key, "night")
    def run(self):
        key = D["startNode"]
        while key and not self.ending: key = self.step(N[key])
        return self

def report(name, g):
    print(f"{name:<34} → {g.ending:<14} DAY {g.day:>2}  세라 {g.aff[S]:>4}  초아 {g.aff[C]:>4}  질투 {g.jeal[C]:>3}/{g.cap[C]}"
          f"  거리 {g.dist[S]}  ₩{g.money:,}  ring={g.items.get('ring',0)} route={g.flags.get('route')}")

sera_only = lambda g: S
choa_only = lambda g: C
# Keeps 세라 close enough: 초아 most nights, 세라 whenever her distance climbs.
choa_careful = lambda g: S if g.dist[S] >= 3 else C
sera_careful = lambda g: C if g.jeal[C] >= 60 and not g.frozen else S
nobody = lambda g: None
for t in (2, 3, 4):
    f = lambda g, t=t: S if g.dist[S] >= t else C
    report(f"초아 일편단심, 거리 {t}부터 세라 연락", Game(C, f, 0.5, 0.0).run())
    report(f"초아 일편단심, 거리 {t}, 세라 회피", Game(C, f, 0.5, -0.5).run())
for name, who, contact, jw in [("세라만 본다", S, sera_only, 0.5), ("세라, 초아를 달래며", S, sera_careful, 1.5),
                               ("초아만 본다", C, choa_only, 0.5), ("초아, 세라와 거리 관리", C, choa_careful, 0.5),
                               ("아무에게도 연락 안 함", S, nobody, 1.0)]:
    report(name, Game(who, contact, jw).run())
