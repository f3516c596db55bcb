# Weekend dates: three scenes for each heroine and place, picked by how often the two have been there.
from dsl import *


def outfit_for(key):
    """What she wears on a date: weekend clothes, a coat for the night view, travel clothes away."""
    for slug, who in (("sera", S), ("choa", C)):
        if key.startswith(f"date_{slug}_"):
            place = key[len(f"date_{slug}_"):]
            kind = "coat" if place.startswith("nightview") else "travel" if place.startswith("travel") \
                else "weekend"
            return f"{who}:{kind}"
    return None


def date_scene(key, *entries):
    """A date; on its way out it notes whom the day was spent with (date_with: 1 세라, 2 초아, 0 alone),
    which that evening's messages and night read. An already-kept date (the fallback) leaves it be."""
    entries = flat(entries)
    wear = outfit_for(key)
    if wear: entries[0].fields.setdefault("outfit", wear)
    who = 1 if key.startswith("date_sera_") else 2 if key.startswith("date_choa_") else 0
    noted = [] if key.startswith("date_fallback") else [n(None, key=".with", hook="flag", arg=f"date_with:{who}")]
    scene(key, None, *entries, *noted, n(None, key=".end", hook="dateEnd"), named=True)


def visits(key, again, *variants):
    """key: the place's date scene. Each visit plays the next variant; after the last, `again`."""
    count = f"{key}_n"
    # flagMax 0 is no upper bound, so the checks go from the most visits down.
    k = len(variants)
    hub = [n(None, key=None if i == k else f".c{i}", flag=(count, i, 0),
             ok=again if i == k else f"{key}_v{i}", fail=f".c{i - 1}" if i > 1 else f"{key}_v0")
           for i in range(k, 0, -1)]
    scene(key, None, *hub, named=True)
    for i, entries in enumerate(variants):
        entries = flat(entries)
        first = entries[0]
        if "hook" in first.fields: raise ValueError(f"{key} variant {i}: first line has a hook")
        first.fields["hook"] = "flag"
        first.fields["hookArg"] = f"{count}:{i + 1}"
        date_scene(f"{key}_v{i}", *entries)


def sera_dates():
    visits("date_sera_cafe", "date_sera_again", [
        n("주말의 카페. 세라가 먼저 와서 창가 자리를 잡아 두었다.", bg="cafe"),
        say(S, "neutral", "5분 늦으셨어요. 메뉴는 제가 시켜 뒀어요."),
        n("내 앞에 놓인 건 정확히 내가 늘 마시던 메뉴였다."),
        c(o("“어떻게 알았어?”", ".a", a={S: 1}),
          o("“세라 씨 앞이라 긴장돼서 늦었어.”", ".b", a={S: 1}, gag=True)),
        say(S, "shy", "...옆자리에서 매일 보면 다 알아요. 그게 다예요.", key=".a", next=".out"),
        say(S, "surprise", "...그런 말 준비해 오신 거예요?", key=".b"),
        say(S, "happy", "30점이요. 노력 점수로.", next=".out"),
        n("커피가 식을 때까지, 일 얘기는 한 번도 나오지 않았다.", key=".out"),
        say(S, "neutral", "선배, 다음 주에도... 아, 아니에요. 다음 주 일은 다음 주에 말할게요."),
        n("헤어지는 횡단보도에서, 세라는 신호가 두 번 바뀔 때까지 건너지 않았다."),
    ], [
        n("또 그 카페. 직원이 우리를 보고 웃었다.", bg="cafe"),
        say(S, "shy", "...단골이 됐나 봐요. 둘이서요."),
        say(S, "neutral", "오늘은 제가 새 메뉴에 도전해 볼게요."),
        n("세라가 고른 건 ‘흑임자 크림 라떼’였다. 용감하다."),
        say(S, "surprise", "...고소해요. 생각보다 훨씬요."),
        c(o("“한 입만.”", ".a", a={S: 1}, d={S: -1}),
          o("“도전 성공 기념으로 케이크도 시키자.”", ".b", a={S: 1}, m=-6000)),
        say(S, "shy", "같은 빨대는... 아, 그냥 드세요.", key=".a", next=".out"),
        say(S, "happy", "케이크는 반씩이에요. 정확히 반.", key=".b"),
        n("세라는 자로 잰 듯 케이크를 반으로 갈랐다.", next=".out"),
        n("창밖 거리가 노을로 물들 때까지 수다는 끝나지 않았다.", key=".out"),
        say(S, "shy", "흑임자 라떼, 제 인생 메뉴 될 것 같아요. 선배랑 처음 도전한 거라서요."),
    ], [
        n("세 번째 카페. 창가 자리는 이제 우리 자리 같다.", bg="cafe"),
        say(S, "neutral", "선배, 이 카페 쿠폰 보세요."),
        n("도장 일곱 개. 주말마다, 점심마다 둘이 찍은 도장이다."),
        n(None, aff=(S, 60), ok=".close", fail=".far"),
        say(S, "shy", "열 개 채우면, 열 번째 잔은 선배랑 마실 거예요. 벌써 정했어요.", key=".close"),
        say(S, "shy", "...이런 말, 카페에서 하니까 더 부끄럽네요."),
        c(o("“쿠폰 다시 모으자. 처음부터.”", ".a", a={S: 1}),
          o("“이번엔 내가 살게.”", ".b", a={S: 1})),
        say(S, "happy", "좋아요. 다음 쿠폰도 같이요.", key=".a", next=".out"),
        say(S, "angry", "쿠폰으로 마실 거라 공짜예요, 선배. 사실 건 없어요.", key=".b", next=".out"),
        say(S, "neutral", "다 모으면, 다음엔 다른 데 가 볼까요.", key=".far"),
        c(o("“세라 씨가 가고 싶은 데로.”", ".out", a={S: 1}),
          o("“여기가 좋은데.”", ".out", d={S: 1})),
        n("계산대 옆 쿠폰 통에, 새 쿠폰 두 장이 놓였다.", key=".out"),
    ])
    visits("date_sera_cinema", "date_sera_again", [
        n("역 앞 멀티플렉스. 세라가 고른 건 다큐멘터리였다.", bg="cinema"),
        say(S, "happy", "‘사무실 식물의 일생’이에요. 평점 9.2예요."),
        n("두 시간 뒤. 나는 울고 있었다. 스투키가 그렇게 갈 줄이야."),
        c(o("“스투키... 물을 너무 줬어...”", ".a", a={S: 1}, gag=True),
          o("“이 영화는 왜 골랐어?”", ".b", a={S: 1})),
        say(S, "happy", "선배 우는 거 처음 봐요. 사진 찍어 둘걸.", key=".a", next=".out"),
        say(S, "neutral", "팀 화분이 또 죽었잖아요. 배우려고요.", key=".b", next=".out"),
        n("극장을 나서며, 세라는 화분 물 주기 앱을 깔았다.", key=".out"),
    ], [
        n("다시 극장. 이번엔 내가 고를 차례다.", bg="cinema"),
        c(o("로맨틱 코미디를 고른다", ".rom", a={S: 1}),
          o("액션 영화를 고른다", ".act", a={S: 1}, d={S: 1})),
        n("화면 속 두 주인공이 회사 엘리베이터에서 고백했다.", key=".rom"),
        say(S, "shy", "...엘리베이터에서 고백하는 회사가 어딨어요."),
        say(S, "neutral", "저라면 옥상에서 할 거예요. 그냥 그렇다고요.", next=".out"),
        n("폭발, 폭발, 그리고 또 폭발. 세라는 팝콘만 먹었다.", key=".act"),
        say(S, "neutral", "건물 부서지는 장면마다 보험 처리가 걱정돼요."),
        say(S, "happy", "...그래도 선배가 신나 하는 건 재밌었어요.", next=".out"),
        n("출구에서 세라가 영화표를 지갑에 조심히 넣었다.", key=".out"),
    ], [
        n("세 번째 영화. 세라가 조조 상영을 예매해 두었다.", bg="cinema"),
        say(S, "neutral", "아침 8시 영화는 사람이 없어서 좋아요."),
        n("정말 관객은 우리 둘뿐이었다. 극장 전체가 칸막이 없는 방 같다."),
        say(S, "shy", "...팔걸이, 선배 쓰세요."),
        c(o("“반씩 쓰자.”", ".a", a={S: 1}),
          o("“세라 씨가 써. 난 괜찮아.”", ".b", a={S: 1})),
        n("팔걸이 위에서 두 팔꿈치가 영화 내내 닿아 있었다.", key=".a", next=".out"),
        say(S, "neutral", "...그럼 제가 쓸게요. 고마워요.", key=".b", next=".out"),
        say(S, "happy", "영화 내용은 하나도 기억 안 나요. 이상하죠.", key=".out"),
    ])
    visits("date_sera_hangang", "date_sera_again", [
        n("한강. 돗자리 위로 저녁 바람이 분다.", bg="hangang"),
        say(S, "neutral", "편의점 라면, 한강에서 먹으면 맛이 다르대요."),
        say(S, "surprise", "...진짜 다르네요. 과학적으로 설명이 안 돼요."),
        c(o("“분위기가 반찬이라서.”", ".a", a={S: 1}),
          o("“한강 물로 끓여서.”", ".b", a={S: -1}, gag=True)),
        say(S, "happy", "분위기라... 그럼 오늘은 반찬이 많네요.", key=".a", next=".out"),
        say(S, "angry", "...선배, 그거 아니죠? 아니라고 해 주세요.", key=".b", next=".out"),
        say(S, "happy", "이런 주말, 정말 오랜만이에요.", key=".out"),
        n("라면 국물까지 다 마신 세라가 빈 용기를 세 번 헹궈서 분리수거했다."),
        say(S, "happy", "...네 번째는 선배가 해 주세요. 농담이에요."),
    ], [
        n("다시 한강. 세라가 돗자리를 두 장 가져왔다.", bg="hangang"),
        say(S, "neutral", "칸막이용이에요. 농담이에요."),
        say(S, "happy", "오늘은 제가 치킨을 시켰어요. 배달 위치는 ‘3번 나들목’."),
        n("배달 기사님은 정확히 우리 돗자리를 찾아냈다."),
        c(o("닭다리를 세라에게 건넨다", ".a", a={S: 1}),
          o("“다리는 사수 몫이지.”", ".b", a={S: -1}, gag=True)),
        say(S, "shy", "...다리 주는 사람, 믿을 만한 사람이래요.", key=".a", next=".out"),
        say(S, "angry", "그럼 날개는 주임 몫이에요. 두 개 다요.", key=".b", next=".out"),
        n("강 건너 불빛이 하나둘 켜졌다. 세라가 조용히 세었다.", key=".out"),
        say(S, "neutral", "열일곱 개요. 불빛. 17은 제 숫자인가 봐요."),
    ], [
        n("세 번째 한강. 오늘은 자전거 없이 걷기로 했다.", bg="hangang"),
        say(S, "neutral", "걸으면서 얘기하면, 얼굴 안 봐도 돼서 좋아요."),
        say(S, "sad", "선배, 저 사실 실수하는 게 제일 무서워요."),
        say(S, "sad", "실수하면 사람들이 떠날 것 같아서요."),
        c(o("“나는 안 떠나. 실수해도.”", ".a", a={S: 1}, d={S: -1}),
          o("“실수는 내가 더 많이 해.”", ".b", a={S: 1})),
        say(S, "shy", "......", key=".a"),
        say(S, "shy", "오늘은 얼굴 보고 들을 걸 그랬어요.", next=".out"),
        say(S, "happy", "알아요. 옆자리라서 다 보여요. 칸막이가 낮거든요.", key=".b", next=".out"),
        n("다리 하나를 다 건널 때까지 우리는 천천히 걸었다.", key=".out"),
        say(S, "shy", "다리 끝에서 돌아보니까, 생각보다 멀리 왔네요. 우리."),
    ])
    visits("date_sera_park", "date_sera_again", [
        n("놀이공원. 세라는 입구에서부터 지도를 외우고 있었다.", bg="park"),
        say(S, "neutral", "동선 짜 왔어요. 대기 시간 최소화 루트예요."),
        n("완벽한 루트는 첫 롤러코스터에서 끝났다. 세라가 넋이 나갔다."),
        c(o("벤치에서 쉬며 솜사탕을 사 준다", ".a", a={S: 1}),
          o("“한 번 더 탈까?”", ".b", a={S: -1}, gag=True)),
        say(S, "shy", "...계획에 없던 솜사탕이 제일 맛있네요.", key=".a", next=".out"),
        say(S, "angry", "선배 혼자 타세요. 저는 여기서 기록할게요.", key=".b", next=".out"),
        n("퍼레이드 불빛 아래, 세라가 조금 웃었다.", key=".out", bg="park_night"),
    ], [
        n("다시 놀이공원. 세라의 지도엔 ‘롤러코스터 금지’가 적혀 있었다.", bg="park"),
        say(S, "neutral", "오늘은 회전목마랑 관람차만 탈 거예요."),
        n("관람차가 꼭대기에 멈췄다. 발밑이 아득하다."),
        say(S, "surprise", "...선배, 이거 왜 멈췄어요?"),
        c(o("“괜찮아. 내 손 잡아.”", ".a", a={S: 1}),
          o("“원래 꼭대기에서 고백하는 거래.”", ".b", a={S: 1}, gag=True)),
        say(S, "shy", "...움직일 때까지만이에요.", key=".a"),
        n("관람차가 다시 움직였다. 손은 내릴 때까지 그대로였다.", next=".out"),
        say(S, "surprise", "누, 누가 그래요? 그런 규칙 없어요!", key=".b"),
        say(S, "shy", "...없는 거 맞죠?", next=".out"),
        n("출구에서 세라가 관람차 사진을 한 장 샀다.", key=".out"),
    ], [
        n("세 번째 놀이공원. 세라가 먼저 롤러코스터 줄에 섰다.", bg="park"),
        say(S, "neutral", "극복하려고요. 선배가 옆에 있으면 될 것 같아서요."),
        n("내려오는 동안 세라는 눈을 한 번도 뜨지 않았다."),
        say(S, "happy", "...했어요. 제가 해냈어요!"),
        c(o("“세라 씨 대단해. 진짜로.”", ".a", a={S: 1}),
          o("“한 번 더?”", ".b", a={S: 1}, gag=True)),
        say(S, "happy", "오늘은 저 칭찬 많이 해 주세요.", key=".a", next=".out"),
        say(S, "angry", "...다음 주에요. 다음 주에 한 번 더요.", key=".b", next=".out"),
        n("기념사진 속 세라는 눈을 꼭 감고 웃고 있었다.", key=".out"),
    ])
    visits("date_sera_nightview", "date_sera_again", [
        n("야경 전망대. 도시의 불빛이 발밑에 깔렸다.", bg="nightview"),
        say(S, "neutral", "저기 보이세요? 우리 회사요. 아직 불 켜진 층이 있네요."),
        n(None, aff=(S, 55), ok=".close", fail=".far"),
        say(S, "shy", "...손 잡아도 돼요? 높은 데는 좀 무서워서요.", key=".close", cg="cg_sera_nightview"),
        n("차갑던 세라의 손끝이 곧 따뜻해졌다."),
        c(o("손을 꼭 잡는다", ".hold", a={S: 1}, hook="flag", arg="sera_nightview_hand"),
          o("“무서우면 내려갈까?”", ".down", a={S: 1})),
        say(S, "shy", "...내려갈 때까지 놓지 마세요.", key=".hold", cgclose=True, next=".out"),
        say(S, "neutral", "아니요. 조금만 더 볼래요.", key=".down", cgclose=True, next=".out"),
        say(S, "happy", "야근하는 사람들, 오늘은 남 일이라 좋네요.", key=".far"),
        n("유리창에 비친 세라의 옆얼굴이 야경보다 선명했다.", next=".out"),
        n("내려오는 엘리베이터 안, 좋은 침묵이 흘렀다.", key=".out"),
        n("1층에서 세라가 엘리베이터 버튼을 한 번 더 눌렀다. 다시 올라가고 싶은 사람처럼."),
        say(S, "shy", "...오늘 야경, 세 번 확인 안 해도 기억날 것 같아요."),
    ], [
        n("다시 전망대. 오늘은 하늘이 맑아 바다까지 보인다.", bg="nightview_day"),
        say(S, "neutral", "선배, 망원경에 500원 넣어 주세요."),
        say(S, "surprise", "...우리 집 보여요! 베란다에 빨래도 보여요!"),
        say(S, "shy", "아, 속옷은 안 널었어요. 다행이다."),
        c(o("“우리 집도 찾아 줘.”", ".a", a={S: 1}),
          o("“빨래 잘 마르겠다.”", ".b", a={S: 1}, gag=True)),
        say(S, "happy", "찾았어요. 불 꺼져 있네요. 여기 있으니까요.", key=".a", next=".out"),
        say(S, "angry", "그 얘기는 이제 그만요!", key=".b", next=".out"),
        n("500원이 다 될 때까지, 세라는 도시를 하나하나 짚어 주었다.", key=".out"),
        say(S, "happy", "망원경 500원, 다음엔 제가 낼게요. 선배 집 또 찾아야 하니까요."),
    ], [
        n("세 번째 전망대. 세라가 카메라를 가져왔다.", bg="nightview"),
        say(S, "neutral", "야경은 삼각대 없으면 다 흔들려요. 그래서 가져왔어요."),
        say(S, "shy", "...타이머 10초예요. 선배, 이리 와요."),
        n("삐, 삐, 삐. 셔터 직전에 세라가 한 발 다가왔다."),
        c(o("어깨를 살짝 맞댄다", ".a", a={S: 1}),
          o("브이를 한다", ".b", a={S: 1}, gag=True)),
        say(S, "shy", "...잘 나왔어요. 배경화면 할 거예요.", key=".a", next=".out"),
        say(S, "happy", "선배 브이 각도, 30년 전 감성이에요.", key=".b", next=".out"),
        n("흔들리지 않은 사진 한 장이 세라의 카메라에 남았다.", key=".out"),
        say(S, "neutral", "이 사진, 인화해서 책상에 둘게요. 칸막이 없어지면 다 보이겠지만요."),
    ])
    # The trip needs affinity 80, so at most two trips: the first at 결혼 reads differently.
    scene("date_sera_travel", None,
          n(None, flag=("date_sera_travel_n", 1, 0), ok="date_sera_travel_v2", fail=".first"),
          n(None, key=".first", aff=(S, 95), ok="date_sera_travel_v1", fail="date_sera_travel_v0"),
          named=True)
    date_scene("date_sera_travel_v0",
        n("1박 2일, 강릉. 바다가 보이는 카페 거리.", bg="travel", hook="flag", arg="date_sera_travel_n:1"),
        say(S, "happy", "회사 밖에서 선배를 이렇게 오래 보는 건 처음이에요."),
        say(S, "shy", "...칸막이 없이 보니까, 좀 다르네요."),
        n("방파제에 나란히 앉았다. 파도 소리가 가까웠다."),
        n("파도 소리 사이로, 세라가 내 어깨에 기댔다.", cg="cg_sera_travel"),
        c(o("“다음에도 같이 오자.”", ".a", a={S: 1}),
          o("“회사 얘기는 금지야.”", ".b", a={S: 1})),
        say(S, "shy", "...다음이라는 말, 좋네요.", key=".a", next=".out"),
        say(S, "happy", "그럼 무슨 얘기 해요? ...아, 이런 얘기요?", key=".b", next=".out"),
        n("돌아오는 기차에서, 세라는 내 어깨를 베고 잠들었다.", key=".out", cgclose=True),
    )
    date_scene("date_sera_travel_v1",
        n("1박 2일, 강릉. 세라가 숙소 앞에서 지도를 접었다.", bg="travel", hook="flag",
          arg="date_sera_travel_n:1"),
        say(S, "neutral", "오늘은 계획 안 짰어요. 처음으로요."),
        say(S, "shy", "선배랑이면 계획 없이도 괜찮을 것 같아서요."),
        n("방파제에 나란히 앉았다. 세라가 어깨에 머리를 기댔다.", cg="cg_sera_travel"),
        say(S, "shy", "...선배, 저 본사 안 가도 될까요?"),
        c(o("“가지 마. 내 옆에 있어.”", ".a", a={S: 1}, hook="flag", arg="sera_promise"),
          o("“어디 가든 보러 갈게.”", ".b", a={S: 1})),
        say(S, "shy", "...네. 그 말, 평생 기억할게요.", key=".a", next=".out"),
        say(S, "happy", "KTX 정기권 끊으셔야겠네요.", key=".b", next=".out"),
        n("해가 질 때까지, 우리는 방파제를 떠나지 않았다.", key=".out", cgclose=True),
    )
    date_scene("date_sera_travel_v2",
        n("두 번째 여행. 이번엔 세라가 남쪽 바다, 여수를 골랐다.", bg="travel", hook="flag",
          arg="date_sera_travel_n:2"),
        say(S, "neutral", "강릉은 추억으로 남겨 두고, 새 바다를 보고 싶어서요."),
        n("해상 케이블카가 바다 위로 떠올랐다. 세라가 창에 손을 댔다."),
        say(S, "happy", "무섭지 않아요. 이상하죠. 선배가 있으니까요."),
        c(o("“다음엔 세라 씨가 가고 싶은 데 다 가자.”", ".a", a={S: 1}),
          o("“내려가서 갓김치에 밥 먹자.”", ".b", a={S: 1}, gag=True)),
        say(S, "shy", "목록 만들어 올게요. 엑셀로요.", key=".a", next=".out"),
        say(S, "happy", "돌게장도요. 하나는 제 거예요. 정확히 반이요.", key=".b", next=".out"),
        n("항구 앞 식당에서, 세라는 게딱지까지 정확히 반으로 나눴다.", key=".out"),
    )
    date_scene("date_sera_again",
        n("이번 주말도 세라와 익숙한 곳에 왔다.", bg="cafe"),
        say(S, "happy", "여기 오면 이제 제가 길 안내해요."),
        say(S, "neutral", "새로운 데도 좋지만, 아는 데가 편해요. 선배처럼요."),
        c(o("“나도 세라 씨가 편해.”", ".a", a={S: 1}),
          o("“다음엔 새로운 데 가자.”", ".b", a={S: 1})),
        say(S, "shy", "...편한 거, 좋은 거죠?", key=".a", next=".out"),
        say(S, "happy", "그럼 다음 주 목록은 제가 짤게요.", key=".b", next=".out"),
        n("익숙한 길을, 익숙하지 않은 마음으로 걸었다.", key=".out"),
    )


def choa_dates():
    visits("date_choa_cafe", "date_choa_again", [
        n("초아가 고른 카페는 토끼 라떼 아트로 유명한 곳이었다.", bg="cafe"),
        say(C, "happy", "선배, 보세요! 토끼예요! 마시기 아까워요!"),
        say(C, "surprise", "...앗, 귀 하나 먹었다."),
        c(o("“내 거랑 바꿀래? 내 건 곰이야.”", ".a", a={C: 1}),
          o("“토끼 귀가 아니라 거품이야.”", ".b", a={C: -1}, gag=True)),
        say(C, "happy", "곰도 귀여워요! 선배 센스 최고!", key=".a", next=".out"),
        say(C, "angry", "선배는 동심이 없어요! 동심이!", key=".b", next=".out"),
        n("초아는 라떼 사진을 스무 장 찍었다. 세 장에 내가 있었다.", key=".out"),
        say(C, "happy", "선배, 이 사진 세 장은 제 폴더로 갈 거예요. 이름은 ‘사수님’이요. 아니, 바꿀 거예요."),
    ], [
        n("다시 토끼 카페. 초아가 사장님과 인사를 나눴다.", bg="cafe"),
        say(C, "happy", "사장님이 오늘은 특별히 하트 그려 주신대요!"),
        n("내 잔엔 하트, 초아 잔엔 토끼가 그려져 나왔다."),
        say(C, "shy", "...하트는 선배 거예요. 제가 주문했어요."),
        c(o("“고마워. 아까워서 못 마시겠다.”", ".a", a={C: 1}),
          o("“하트가 좀 찌그러졌네.”", ".b", a={C: -1}, gag=True)),
        say(C, "happy", "식기 전에 마셔요! 하트는 또 그리면 돼요!", key=".a", next=".out"),
        say(C, "angry", "찌그러진 게 아니라 수줍은 거예요!", key=".b", next=".out"),
        n("돌아오는 길, 초아는 내 사진을 프로필로 바꿀까 고민했다.", key=".out"),
    ], [
        n("세 번째 토끼 카페. 오늘은 초아가 라떼 아트 체험을 신청했다.", bg="cafe"),
        say(C, "neutral", "선배, 보지 마세요. 완성되면 보여 줄게요."),
        n("10분 뒤. 초아가 내민 잔 위엔 무언가가 떠 있었다."),
        say(C, "happy", "선배 얼굴이에요! 닮았죠?"),
        c(o("“똑같다. 나보다 잘생겼어.”", ".a", a={C: 1}),
          o("“감자 아니야?”", ".b", a={C: 1}, gag=True)),
        say(C, "shy", "...실물이 더 잘생겼어요. 방금 거 못 들은 걸로요.", key=".a", next=".out"),
        say(C, "angry", "감자 아니거든요! 선배 볼이 원래 이래요!", key=".b", next=".out"),
        n("초아는 ‘선배 라떼’를 끝까지 못 마셨다. 아까워서.", key=".out"),
    ])
    visits("date_choa_cinema", "date_choa_again", [
        n("초아가 고른 영화는 공포 영화였다. 본인이 고른.", bg="cinema"),
        say(C, "neutral", "선배, 저 하나도 안 무서워요. 진짜예요."),
        n("상영 10분 만에, 초아는 내 팔을 꼭 붙잡고 있었다."),
        c(o("“무서우면 나가도 돼.”", ".a", a={C: 1}),
          o("“뒤에 뭐 있다.”", ".b", a={C: -1}, gag=True)),
        say(C, "sad", "끝까지 볼 거예요... 선배 팔만 빌려주세요.", key=".a", next=".out"),
        say(C, "angry", "으아악! 선배 진짜 미워!", key=".b", next=".out"),
        n("영화가 끝나고도, 초아는 한참 팔을 놓지 않았다.", key=".out"),
        say(C, "shy", "...선배 팔, 생각보다 튼튼해요. 공포 영화 또 봐도 될 것 같아요."),
    ], [
        n("다시 극장. 이번엔 애니메이션이다. 초아는 팝콘을 라지로 샀다.", bg="cinema"),
        say(C, "happy", "토끼가 주인공이에요! 무조건 봐야 돼요!"),
        n("클라이맥스. 토끼가 친구를 구하러 달렸다. 옆에서 훌쩍이는 소리가 났다."),
        c(o("말없이 휴지를 건넨다", ".a", a={C: 1}),
          o("“공포 영화 때보다 더 우네.”", ".b", a={C: 1}, gag=True)),
        say(C, "sad", "...토끼가 너무 착해서요. 선배 같아요.", key=".a", next=".out"),
        say(C, "angry", "이건 감동 눈물이에요! 종류가 달라요!", key=".b", next=".out"),
        n("출구에서 초아는 토끼 인형 뽑기에 만 원을 썼다.", key=".out"),
        say(C, "happy", "토끼 인형은 못 뽑았지만, 선배가 제 대신 한 번 해 준 건 기억할게요!"),
    ], [
        n("세 번째 극장. 초아가 커플석을 예매해 버렸다.", bg="cinema"),
        say(C, "surprise", "일반석인 줄 알았어요! 진짜예요! 실수예요!"),
        n("2인용 소파 좌석. 팔걸이가 없다."),
        say(C, "shy", "...선배, 불편하면 말해요."),
        c(o("“하나도 안 불편해.”", ".a", a={C: 1}),
          o("“다음엔 팔걸이 있는 데로 하자.”", ".b", a={C: -1})),
        n("영화 중반부터 초아의 머리가 내 어깨로 기울었다.", key=".a"),
        say(C, "shy", "...잠든 척한 거 아니에요. 진짜 졸렸어요.", next=".out"),
        say(C, "sad", "...네. 다음엔 그렇게요.", key=".b", next=".out"),
        n("엔딩 크레디트가 끝날 때까지 둘 다 일어나지 않았다.", key=".out"),
        say(C, "shy", "다음엔... 실수 아니고 일부러 커플석 예매할지도 몰라요. 경고했어요."),
    ])
    visits("date_choa_hangang", "date_choa_again", [
        n("한강 공원. 초아가 자전거를 두 대 빌려 왔다.", bg="hangang_day"),
        say(C, "happy", "선배, 저 자전거 잘 타요! 보세요!"),
        n("초아는 3미터를 가더니 잔디밭으로 돌진했다."),
        c(o("달려가서 일으켜 준다", ".a", a={C: 1}),
          o("“착지 10점 만점에 10점!”", ".b", a={C: 1}, gag=True)),
        say(C, "shy", "...괜찮아요. 잔디가 푹신해서요.", key=".a", next=".out"),
        say(C, "happy", "감사합니다! 예술 점수도 주세요!", key=".b", next=".out"),
        n("노을 진 강변을, 천천히, 아주 천천히 달렸다.", key=".out", bg="hangang"),
        say(C, "happy", "선배! 다음엔 제가 앞에서 달릴게요. 넘어지면 선배가 또 일으켜 줘요!"),
    ], [
        n("다시 한강. 오늘은 2인용 자전거다.", bg="hangang_day"),
        say(C, "happy", "이러면 제가 안 넘어지죠! 천재죠?"),
        n("뒤에서 초아가 페달을 밟는 척만 하고 있었다."),
        c(o("“초아 씨, 발 굴러.”", ".a", a={C: 1}),
          o("모른 척 혼자 열심히 밟는다", ".b", a={C: 1})),
        say(C, "surprise", "들켰다! 지금부터 진짜 밟을게요!", key=".a", next=".out"),
        say(C, "shy", "...선배 등 넓다. 아, 혼잣말이에요.", key=".b", next=".out"),
        n("반납 시간 5분 전에 겨우 대여소에 도착했다.", key=".out"),
    ], [
        n("세 번째 한강. 초아가 돗자리 위에 도시락을 펼쳤다.", bg="hangang_day"),
        say(C, "neutral", "제가 쌌어요. 유튜브 보고요. 세 번 실패했어요."),
        n("김밥 옆구리가 전부 터져 있었다. 맛은 좋았다."),
        say(C, "sad", "모양이 이상하죠. 회사 일도 이래요, 저."),
        c(o("“맛있어. 일도 맛있게 하잖아.”", ".a", a={C: 1}, j={C: -3}),
          o("“다음엔 같이 싸자.”", ".b", a={C: 1})),
        say(C, "surprise", "일을 맛있게요? 무슨 말이에요? ...좋은 말이죠?", key=".a", next=".out"),
        say(C, "happy", "같이요! 선배는 단무지 담당이에요!", key=".b", next=".out"),
        n("터진 김밥은 한 줄도 남지 않았다.", key=".out"),
    ])
    visits("date_choa_park", "date_choa_again", [
        n("놀이공원. 초아는 머리띠부터 샀다. 내 것까지.", bg="park"),
        say(C, "happy", "선배는 곰돌이 머리띠요! 거부권 없어요!"),
        n(None, flag=("choa_park_asked", 1, 0), ok=".asked", fail=".aff"),
        say(C, "happy", "장바구니에 넣어 둔 건 배송이 다음 주래서, 여기서 또 샀어요!", key=".asked",
            recalls_flags=["choa_park_asked>=1"]),
        say(C, "shy", "선배가 먼저 가자고 했으니까, 오늘 하루는 선배 책임이에요."),
        n(None, key=".aff", aff=(C, 40), ok=".close", fail=".fun"),
        say(C, "shy", "회전목마 타요. 옆에 나란히요.", key=".close"),
        n("회전목마가 도는 동안, 초아가 몰래 내 손을 잡았다.", cg="cg_choa_carousel"),
        c(o("손을 마주 잡는다", ".hold", a={C: 1}, hook="flag", arg="choa_carousel_hand"),
          o("“사진 찍어 줄까?”", ".photo", a={C: 1})),
        say(C, "shy", "...한 바퀴 더 타요. 아니, 세 바퀴요.", key=".hold", cgclose=True, next=".out"),
        say(C, "happy", "찍어요! 손은 안 놓고요!", key=".photo", cgclose=True, next=".out"),
        say(C, "happy", "자이로드롭 세 번 타요! 세 번!", key=".fun"),
        n("세 번째에 내 영혼은 하늘에 두고 왔다.", next=".out"),
        n("퍼레이드가 끝날 때까지 초아는 내 머리띠를 고쳐 주었다.", key=".out", bg="park_night"),
        n("출구에서 초아가 곰돌이 머리띠를 내 가방에 몰래 넣었다. 집에 와서야 알았다."),
    ], [
        n("다시 놀이공원. 초아가 귀신의 집 앞에서 멈췄다.", bg="park"),
        say(C, "neutral", "저 이번엔 진짜 안 무서울 자신 있어요."),
        n("입장 30초 만에 초아가 내 등 뒤에 붙었다."),
        c(o("“내 뒤에 있어. 앞은 내가 볼게.”", ".a", a={C: 1}),
          o("“사실 나도 무서워.”", ".b", a={C: 1})),
        say(C, "shy", "...선배 등, 방패 같아요. 든든해요.", key=".a", next=".out"),
        say(C, "surprise", "선배도요? 그럼 우리 둘 다 끝났어요!", key=".b"),
        n("손을 잡고 출구까지 전력으로 뛰었다.", next=".out"),
        n("출구 사진 속 우리는 둘 다 눈을 감고 있었다.", key=".out"),
        say(C, "happy", "이 사진, 눈 감은 거 인정하는 거죠? 둘 다 겁쟁이 인정!"),
    ], [
        n("세 번째 놀이공원. 초아가 연간 회원권을 보여 줬다.", bg="park"),
        say(C, "happy", "샀어요! 선배랑 또 오려고요. 본전 뽑아야죠!"),
        n("해가 질 무렵, 초아가 불꽃놀이 명당으로 나를 끌고 갔다.", bg="park_night"),
        say(C, "shy", "선배, 불꽃 터질 때 소원 빌면 이루어진대요."),
        c(o("같이 소원을 빈다", ".a", a={C: 1}),
          o("“무슨 소원 빌었어?”", ".b", a={C: 1})),
        n("펑. 하늘이 환해졌다. 초아가 눈을 감았다.", key=".a"),
        say(C, "shy", "...제 소원, 방금 선배 얼굴 보고 정했어요.", next=".out"),
        say(C, "angry", "말하면 안 이루어지거든요! 비밀이에요!", key=".b", next=".out"),
        n("마지막 불꽃이 꺼지고, 초아가 조용히 웃었다.", key=".out"),
        say(C, "shy", "선배, 불꽃은 1초면 꺼지는데요. 오늘 기억은 오래 갈 거예요. 제가 정했어요."),
    ])
    visits("date_choa_nightview", "date_choa_again", [
        n("야경 전망대. 초아가 유리창에 얼굴을 붙였다.", bg="nightview"),
        say(C, "surprise", "우와... 저 불빛들 다 사람 사는 거죠?"),
        say(C, "shy", "언젠가 저 불빛 하나가 선배랑 같은 거면..."),
        say(C, "surprise", "아, 아니에요! 방금 거 취소! 취소!"),
        c(o("“취소 안 돼.”", ".a", a={C: 1}, hook="flag", arg="choa_promise"),
          o("“뭐라고? 못 들었어.”", ".b", a={C: 1})),
        say(C, "shy", "...선배 나빠요. 좋아서 나빠요.", key=".a", next=".out"),
        say(C, "happy", "다행이다... 아니 아쉽다... 아니 다행이다!", key=".b", next=".out"),
        n("전망대의 불이 꺼질 때까지 우리는 창가에 서 있었다.", key=".out"),
        n("내려가는 엘리베이터에서 초아는 한 번도 내 쪽을 보지 않았다. 귀만 빨갰다."),
    ], [
        n("다시 전망대. 초아가 소원 자물쇠를 사 왔다.", bg="nightview"),
        say(C, "happy", "이름 쓰는 칸이 두 개예요. 하나는 선배 거요."),
        n("초아의 글씨는 자물쇠보다 컸다. ‘윤초아’."),
        c(o("옆 칸에 내 이름을 쓴다", ".a", a={C: 1}),
          o("“이거 철거되면 어떡해?”", ".b", a={C: -1}, gag=True)),
        say(C, "shy", "...찰칵. 이제 못 풀어요. 열쇠 버릴 거예요.", key=".a", next=".out"),
        say(C, "angry", "그럼 또 달면 돼요! 백 번이라도요!", key=".b", next=".out"),
        n("수천 개 자물쇠 사이에, 작은 토끼 자물쇠 하나가 걸렸다.", key=".out"),
        say(C, "neutral", "열쇠는 진짜 버릴 거예요. 한강에요. ...환경 오염이니까 쓰레기통에요."),
    ], [
        n("세 번째 전망대. 초아가 오늘은 조용했다.", bg="nightview"),
        say(C, "neutral", "선배, 저 처음 입사했을 때요."),
        say(C, "sad", "솔직히 한 달 버틸 자신 없었어요."),
        say(C, "happy", "근데 어느새 여기까지 왔어요. 선배 덕분에요."),
        c(o("“초아 씨가 버틴 거야. 대단해.”", ".a", a={C: 1}, j={C: -3}),
          o("“다음 한 달도 내가 옆에 있을게.”", ".b", a={C: 1})),
        say(C, "shy", "...칭찬은 내려가서 한 번 더 해 주세요.", key=".a", next=".out"),
        say(C, "shy", "한 달 말고요. 더 길게요. 욕심이에요.", key=".b", next=".out"),
        n("유리창에 비친 초아의 얼굴이, 처음 만난 날보다 어른스러웠다.", key=".out"),
        say(C, "happy", "선배, 다음 달에도 여기 와요. 그때는 제가 선배 칭찬할 거예요."),
    ])
    scene("date_choa_travel", None,
          n(None, flag=("date_choa_travel_n", 1, 0), ok="date_choa_travel_v2", fail=".first"),
          n(None, key=".first", aff=(C, 95), ok="date_choa_travel_v1", fail="date_choa_travel_v0"),
          named=True)
    date_scene("date_choa_travel_v0",
        n("1박 2일, 전주. 한복을 빌려 입고 나선 한옥마을 골목에 비가 내렸다.", bg="hanok_rain", hook="flag", arg="date_choa_travel_n:1"),
        say(C, "happy", "선배, 비 오는 한옥마을 완전 영화 같아요!"),
        say(C, "happy", "길거리 음식 전부 먹을 거예요. 계획표 있어요!"),
        n("처마 밑에서 비를 피하며, 초아가 어깨를 기대 왔다.", cg="cg_choa_travel"),
        say(C, "shy", "선배, 이 여행 평생 기억할게요. 진짜로요."),
        c(o("“나도.”", ".a", a={C: 1}),
          o("“계획표 절반도 못 먹었는데?”", ".b", a={C: 1}, gag=True)),
        say(C, "happy", "...헤헤. 선배가 ‘나도’ 하니까 좋다.", key=".a", next=".out"),
        say(C, "happy", "그러니까 또 와야죠! 다음엔 두 장짜리 계획표로요!", key=".b", next=".out"),
        n("돌아오는 버스에서 초아는 계획표를 쥔 채 잠들었다.", key=".out", cgclose=True),
    )
    date_scene("date_choa_travel_v1",
        n("1박 2일, 전주. 초아가 한복을 빌려 입고 나타났다.", bg="hanok_rain", hook="flag",
          arg="date_choa_travel_n:1"),
        say(C, "shy", "...어때요? 이상해요? 솔직하게요."),
        n("빗방울이 처마 끝에서 떨어졌다. 초아가 내 어깨에 기댔다.", cg="cg_choa_travel"),
        say(C, "shy", "선배, 저 이제 사수님 말고 다르게 불러도 돼요?"),
        c(o("“편한 대로 불러.”", ".a", a={C: 1}, hook="flag", arg="choa_travel_name"),
          o("“선배가 좋은데.”", ".b", a={C: 1})),
        say(C, "happy", "그럼 생각해 올게요. 엄청 오래 고민할 거예요.", key=".a", next=".out"),
        say(C, "happy", "그럼 선배는 평생 선배예요. 제 선배요.", key=".b", next=".out"),
        n("비가 그친 골목에서 초아는 한복 자락을 쥐고 뛰어갔다.", key=".out", cgclose=True),
    )
    date_scene("date_choa_travel_v2",
        n("두 번째 여행. 초아가 고른 곳은 바다였다.", bg="travel", outfit="초아:weekend", hook="flag", arg="date_choa_travel_n:2"),
        say(C, "happy", "바다다! 선배, 바다예요! 짜요!"),
        n("초아는 운동화를 벗어 들고 파도를 쫓아 뛰었다."),
        say(C, "surprise", "앗, 차가워! 선배도 와요!"),
        c(o("신발을 벗고 따라간다", ".a", a={C: 1}),
          o("“감기 걸려. 나와.”", ".b", a={C: 1})),
        say(C, "happy", "선배 바지 다 젖었다! 하하!", key=".a", next=".out"),
        say(C, "shy", "...걱정해 주는 거죠? 나갈게요.", key=".b", next=".out"),
        n("모래사장에 두 사람의 발자국이 나란히 남았다.", key=".out"),
    )
    date_scene("date_choa_again",
        n("이번 주말도 초아와 익숙한 곳에 왔다.", bg="cafe"),
        say(C, "happy", "여기는 이제 우리 구역이에요! 깃발 꽂을래요!"),
        say(C, "neutral", "근데 선배, 다음엔 안 가 본 데도 가요. 목록 있어요."),
        c(o("“목록 전부 가자.”", ".a", a={C: 1}),
          o("“여기도 좋은데.”", ".b", a={C: 1})),
        say(C, "happy", "전부요? 백 개 넘는데요? 좋아요!", key=".a", next=".out"),
        say(C, "shy", "...선배랑이면 어디든 좋긴 해요.", key=".b", next=".out"),
        n("돌아가는 길, 초아의 목록은 한 줄 더 늘어 있었다.", key=".out"),
    )


def alone_and_fallback():
    scene("date_alone", None,
          n(None, flag=("date_alone_n", 3, 0), ok="date_alone_v3", fail=".c2"),
          n(None, key=".c2", flag=("date_alone_n", 2, 0), ok="date_alone_v2", fail=".c1"),
          n(None, key=".c1", flag=("date_alone_n", 1, 0), ok="date_alone_v1", fail="date_alone_v0"),
          named=True)
    date_scene("date_alone_v0",
        n("오늘은 혼자 쉬기로 했다.", bg="home_room", hook="flag", arg="date_alone_n:1"),
        n("밀린 빨래, 밀린 잠, 밀린 드라마."),
        n("[초아] 선배 오늘 뭐 해요? 혹시 누구 만나요...?"),
        n("[세라] 주말 잘 보내세요. 저는 집에서 일해요."),
        n("답장을 미루는 사이, 주말이 조용히 흘러갔다."),
    )
    date_scene("date_alone_v1",
        n("오늘도 혼자다. 이불 밖은 위험하다.", bg="home_room", hook="flag", arg="date_alone_n:2"),
        n("배달 앱의 ‘자주 시킨 메뉴’가 나를 알아본다."),
        n("[초아] 선배, 오늘도 집이에요? 저도요! ...같이 집이네요."),
        n("[세라] 선배, 혹시 주말에도 메일 보세요? 안 보시면 좋겠어요."),
        n("결국 집에서 뒹굴다 하루가 저물었다."),
    )
    date_scene("date_alone_v2",
        n("혼자 동네 산책을 나섰다.", bg="street_day", hook="flag", arg="date_alone_n:3"),
        n("편의점, 세탁소, 문 닫은 꽃집. 익숙한 풍경이다."),
        n("카페 창가에 앉은 커플을 괜히 한 번 더 봤다."),
        n("[초아] 선배... 요즘 주말마다 바빠요? 그냥 궁금해서요."),
        n("하지만 몸은 결국 집으로, 침대로 돌아갔다."),
    )
    date_scene("date_alone_v3",
        n("마지막 주말도 혼자 보내기로 했다.", bg="home_room", hook="flag", arg="date_alone_n:4"),
        n("달력의 동그라미를 오래 쳐다봤다."),
        n("휴대폰을 들었다 놨다, 스무 번쯤."),
        n("생각만 하다가 하루가 다 가 버렸다."),
    )
    scene("date_fallback", None,
          n(None, aff=(S, 40), ok="date_fallback_v1", fail=".c"),
          n(None, key=".c", aff=(C, 40), ok="date_fallback_v2", fail="date_fallback_v0"),
          named=True)
    date_scene("date_fallback_v0",
        n("이번 주말의 약속은 이미 지나갔다.", bg="home_room"),
        n("남은 하루는 소파와 함께 조용히 흘러갔다."),
    )
    date_scene("date_fallback_v1",
        n("오늘 약속은 벌써 다녀왔다. 그래도 자꾸 휴대폰을 본다.", bg="home_room"),
        n("[세라] 오늘 즐거웠어요. 사진 정리하고 있어요."),
        n("사진 속 세라는 렌즈 대신 나를 보고 있었다."),
    )
    date_scene("date_fallback_v2",
        n("오늘 약속은 벌써 다녀왔다. 발바닥이 아직 들떠 있다.", bg="home_room"),
        n("[초아] 선배!! 오늘 최고!! 다음 주도 예약이요!!"),
        n("느낌표가 화면을 뚫고 나올 기세였다."),
    )


def dates():
    sera_dates()
    choa_dates()
    alone_and_fallback()
