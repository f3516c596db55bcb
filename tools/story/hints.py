# The album's hint for each ending not yet seen: where to look, never what happens.
HINTS = {
    "ending_true_sera": "세라의 마음이 가장 깊어졌을 때, 평생을 약속할 반지가 있다면…",
    "ending_true_choa": "초아가 누구보다 선배를 좋아하게 되었을 때, 작은 상자 하나를 준비해 보자.",
    "ending_good_sera": "세라와 하루하루를 쌓아 가면, 마지막 날 그녀가 먼저 다가온다.",
    "ending_good_choa": "초아의 밝은 인사에 매번 답해 주면, 마지막 날 무언가가 달라진다.",
    "ending_normal": "누구와도 서두르지 않은 한 달. 그것도 하나의 결말이다.",
    "ending_bad_scandal": "한 사람만 바라보다 다른 한 사람의 마음을 너무 오래 모른 척하면…",
    "ending_bad_isolated": "둘 모두에게 차갑게 굴면, 칸막이는 벽이 된다.",
    "ending_bad_choa_left": "초아가 서운함을 쌓아 가는데도 다가가지 않는다면…",
    "ending_bad_sera_left": "세라와의 거리가 좀처럼 좁혀지지 않은 채 셋째 주가 지나면…",
    "ending_bad_bankrupt": "지갑이 텅 빈 채로 월말을 맞으면 어떻게 될까.",
    "ending_bad_twotimer": "두 사람 모두에게 같은 마음을 준다면, 마지막 날 둘은 알게 된다.",
}

# The album's name for an ending whose run closes on more than one title line (the normal ending has one
# for each way it goes); every other ending is named by its title line.
NAMES = {
    "ending_normal": "NORMAL END · 아직은 좋은 동료",
}


def hints_for(keys):
    """The story's endingHints list, in story order, for the endings the story has."""
    missing = [k for k in list(HINTS) + list(NAMES) if k not in keys]
    if missing: raise SystemExit(f"hints for endings the story lacks: {missing}")
    return [dict({"ending": k, "hint": HINTS[k]}, **({"name": NAMES[k]} if k in NAMES else {})) for k in HINTS]
