# Night contact: the messenger and call scenes the night menu opens, by day and by relationship stage.
from dsl import *

SLUG = {S: "sera", C: "choa"}


def phone(who, kind):
    """The phone's screen over the room: a chat with her or a call; her picture stays away."""
    return f"cg_{kind}_{SLUG[who]}"


def night_scene(key, who, *entries, kind="msg"):
    """A night contact shown on the phone. The first entry opens the screen; the scene closes it and
    hands back to the night menu."""
    entries = flat(entries)
    first = entries[0]
    first.fields.setdefault("background", "home_room")
    first.fields["hideCharacter"] = True
    first.fields["cgKey"] = phone(who, kind)
    if who == C:
        # When 세라 has drawn back, 초아 notices before the chat ends.
        tail = [n(None, key=".close", dist=(S, 1), ok=".shut", fail="night_choa_team"),
                n(None, key=".shut", cgclose=True)]
    else:
        tail = [n(None, key=".close", cgclose=True)]
    scene(key, None, *entries, *tail, n(None, key=".end", hook="night"), named=True)


def team_tail():
    """초아 brings up 세라, three ways in turn; the answer brings 세라 back to the table or not."""
    scene("night_choa_team", None,
          n(None, flag=("night_choa_team_n", 2, 0), ok="night_choa_team_c", fail=".c1"),
          n(None, key=".c1", flag=("night_choa_team_n", 1, 0), ok="night_choa_team_b", fail="night_choa_team_a"),
          named=True)
    lines = {
        "a": ("그리고 선배, 주임님 요즘 점심 혼자 드세요.", "편의점 샐러드만 드시던데... 괜찮으실까요?",
              "...주임님도 같이 가면 좋겠어요. 셋이 더 재밌잖아요.", "...그런가요. 제가 괜히 말했나 봐요."),
        "b": ("아, 선배. 주임님이 오늘 메신저 상태를 바꿨어요.", "‘생각 중’이래요. 무슨 생각일까요?",
              "역시 선배! 주임님 좋아하실 거예요. 커피는 제가 쏠게요!", "...네. 그래도 저는 좀 걱정돼요."),
        "c": ("선배, 주임님이 본사 얘기를 자꾸 해요.", "저한테까지요. 진짜 가시려나 봐요.",
              "좋아요! 주임님 붙잡기 작전이에요. 제가 디저트 담당!", "...선배가 그렇게 말하면 주임님 진짜 가요."),
    }
    for i, v in enumerate("abc"):
        l1, l2, yes, no = lines[v]
        scene(f"night_choa_team_{v}", None,
              m(C, l1, hook="flag", arg=f"night_choa_team_n:{(i + 1) % 3}"),
              m(C, l2),
              c(o("“내일 세라 씨도 같이 점심 먹자.”", ".yes", a={C: 1}, d={S: -2}),
                o("“세라 씨는 혼자가 편한가 봐.”", ".no", d={S: 1})),
              m(C, yes, key=".yes", next=".shut"),
              m(C, no, key=".no"),
              n(None, key=".shut", cgclose=True),
              n(None, key=".end", hook="night"),
              named=True)


def m(who, text, **kw):
    """A line she types or says on the phone: her name, no picture."""
    return n(text, who, None, **kw)


def stage_hub(who):
    """night_<who>_msg: the scene of a night without a scene of its own, by stage, two of each in turn."""
    p = f"night_{SLUG[who]}"
    scene(f"{p}_msg", None,
          n(None, aff=(who, 60), ok=".s3", fail=".c2"),
          n(None, key=".c2", aff=(who, 40), ok=".s2", fail=".c1"),
          n(None, key=".c1", aff=(who, 20), ok=".s1", fail=".s0"),
          *[n(None, key=f".s{i}", flag=(f"{p}_turn{i}", 1, 0), ok=f"{p}_s{i}b", fail=f"{p}_s{i}a")
            for i in range(4)],
          named=True)


def turn(who, stage, variant):
    p = f"night_{SLUG[who]}"
    return dict(hook="flag", arg=f"{p}_turn{stage}:{1 if variant == 'a' else 0}")


def sera_stages():
    stage_hub(S)
    night_scene("night_sera_s0a", S,
        n("휴대폰이 짧게 울렸다. 세라다.", **turn(S, 0, "a")),
        m(S, "선배, 늦게 죄송해요. 하나만 여쭤볼게요."),
        m(S, "내일 주간 보고, 제가 먼저 올릴까요?"),
        m(S, "부장님은 9시 전에 보는 걸 좋아하셔서요."),
        n("시계를 봤다. 밤 11시 40분이다."),
        c(o("“내일 아침에 같이 보자. 지금은 자.”", ".a", a={S: 1}),
          o("“알아서 해 줘. 믿을게.”", ".b", d={S: 1})),
        m(S, "...네. 그럼 내일 8시 반에요.", key=".a"),
        m(S, "‘지금은 자’라는 말, 은근히 효과 있네요.", next=".close"),
        m(S, "네. 알아서 할게요.", key=".b"),
        n("답장이 평소보다 짧았다.", next=".close"),
    )
    night_scene("night_sera_s0b", S,
        m(S, "선배, 아직 안 주무세요?", **turn(S, 0, "b")),
        m(S, "내일 회의 자료, 제가 한 번 더 볼게요."),
        n("세라의 프로필 사진은 여전히 회사 로고다."),
        m(S, "아, 그리고 선배 바탕화면 고양이요."),
        m(S, "...이름이 뭐예요? 업무상 궁금해서요."),
        c(o("“치즈. 세라 씨도 일 그만하고 자.”", ".a", a={S: 1}),
          o("“그건 기밀이야.”", ".b", a={S: -1}, gag=True)),
        m(S, "치즈. 잘 어울려요. 노트북 덮을게요.", key=".a"),
        m(S, "...잘 자요, 선배.", next=".close"),
        m(S, "고양이 이름이 기밀인 회사는 없어요.", key=".b"),
        m(S, "내일 모니터로 직접 확인할게요.", next=".close"),
    )
    night_scene("night_sera_s1a", S,
        m(S, "선배, 지금 뭐 하세요?", **turn(S, 1, "a")),
        m(S, "아니, 그냥요. 그냥 물어본 거예요."),
        n("‘그냥’이 두 번이다. 세라답지 않다."),
        m(S, "오늘 칭찬받은 거, 집에 와서 생각하니까 좋아서요."),
        m(S, "누구한테 말하고 싶었는데, 떠오르는 게 선배였어요."),
        c(o("“잘했어. 내일 또 칭찬해 줄게.”", ".a", a={S: 1}),
          o("“나한테 자랑하는 거야?”", ".b", a={S: 1}, gag=True)),
        m(S, "...내일은 칭찬 말고 커피로 주세요.", key=".a", next=".close"),
        m(S, "네. 자랑이에요. 들어 주세요.", key=".b"),
        m(S, "세 번 확인한 보람이 있었어요.", next=".close"),
    )
    night_scene("night_sera_s1b", S,
        m(S, "선배, 큰일 났어요.", **turn(S, 1, "b")),
        m(S, "사무실 문을 잠갔는지 기억이 안 나요."),
        m(S, "세 번 확인했는데, 세 번 다 기억이 안 나요."),
        n("경비실에 전화해 보니, 문은 잘 잠겨 있었다."),
        m(S, "...감사해요. 저 바보 같죠."),
        c(o("“세 번 확인하는 사람이 제일 믿음직해.”", ".a", a={S: 1}, d={S: -1}),
          o("“네 번째는 내가 확인할게.”", ".b", a={S: 1})),
        m(S, "그런 말은 반칙이에요. 잘 자요.", key=".a", next=".close"),
        m(S, "...그럼 저는 이제 세 번만 할게요.", key=".b"),
        m(S, "남은 한 번은 선배 몫이에요.", next=".close"),
    )
    night_scene("night_sera_s2a", S,
        m(S, "선배, 창밖 보세요. 달이 엄청 커요.", **turn(S, 2, "a")),
        n("커튼을 열었다. 정말 큰 달이 떠 있었다."),
        m(S, "같은 달 보고 있는 거죠, 지금?"),
        m(S, "...방금 거 너무 드라마 같았나요."),
        m(S, "지우기 기능 있었으면 좋겠어요."),
        c(o("“응. 같은 달. 지우지 마.”", ".a", a={S: 1}),
          o("“사진 찍어서 보내 줘.”", ".b", a={S: 1})),
        m(S, "...안 지울게요. 선배도 캡처하지 마세요.", key=".a", next=".close"),
        n("흐릿한 달 사진이 왔다. 창틀이 반이다.", key=".b"),
        m(S, "실물이 더 예뻐요. 내일 밤에도 떠요.", next=".close"),
    )
    night_scene("night_sera_s2b", S,
        m(S, "선배는 주말에 주로 뭐 드세요?", **turn(S, 2, "b")),
        m(S, "저는 라면이요. 물 550ml, 정확히 4분."),
        m(S, "근데 요즘은 혼자 먹으니까 좀 맛이 없어요."),
        n("메시지 끝에 작은 말줄임표가 붙어 있었다."),
        c(o("“다음엔 같이 먹자. 4분 재 줄게.”", ".a", a={S: 1}, d={S: -1}),
          o("“라면은 3분 30초가 정답이야.”", ".b", a={S: -1}, gag=True)),
        m(S, "...타이머는 제가 가져갈게요.", key=".a"),
        m(S, "약속이에요. 잘 자요, 선배.", next=".close"),
        m(S, "30초는 양보 못 해요. 이건 원칙이에요.", key=".b"),
        m(S, "...그래도 말 걸어 줘서 고마워요.", next=".close"),
    )
    night_scene("night_sera_s3a", S,
        n("화면에 ‘한세라’ 세 글자가 떴다. 전화다.", **turn(S, 3, "a")),
        m(S, "...여보세요. 자고 있었어요?"),
        m(S, "메시지 쓰다가 지우다가, 그냥 걸었어요."),
        m(S, "목소리 들으니까 좀 낫네요. 이상하죠."),
        n("수화기 너머로 세라가 이불을 끌어당기는 소리가 났다."),
        c(o("“안 이상해. 나도 듣고 싶었어.”", ".a", a={S: 1}),
          o("“잠 안 오면 숫자 세 줄까?”", ".b", a={S: 1}, gag=True)),
        m(S, "......", key=".a"),
        m(S, "그럼 오늘은 제가 먼저 끊을게요. 못 끊겠지만요.", next=".close"),
        m(S, "엑셀 행 번호로 세 주세요. 1, 2, 3...", key=".b"),
        n("1,048,576까지 세기 전에 세라가 잠들었다.", next=".close"),
    )
    night_scene("night_sera_s3b", S,
        n("밤 12시. 세라에게서 전화가 왔다.", **turn(S, 3, "b")),
        m(S, "선배, 본사 조직도 보고 있었어요."),
        m(S, "전략팀 자리는 창가래요. 칸막이도 높고요."),
        m(S, "근데 이상하게, 높은 칸막이가 싫어졌어요."),
        m(S, "선배 탓이에요. 책임지세요."),
        c(o("“책임질게. 어디로 가든.”", ".a", a={S: 1}, d={S: -1}),
          o("“칸막이는 내가 낮춰 줄게.”", ".b", a={S: 1})),
        m(S, "...그 말 녹음해 둘 걸 그랬어요.", key=".a", next=".close"),
        m(S, "톱 들고 오시게요? 경비실에 신고할 거예요.", key=".b"),
        m(S, "...농담이에요. 잘 자요.", next=".close"),
    )


def choa_stages():
    stage_hub(C)
    night_scene("night_choa_s0a", C,
        m(C, "선배!! 자요? 안 자죠?", **turn(C, 0, "a")),
        m(C, "퇴근길에 고양이 봤어요. 사진 보낼게요!"),
        n("흔들려서 고양이인지 호떡인지 모를 사진이 왔다."),
        m(C, "귀엽죠? 귀엽다고 해 주세요."),
        c(o("“귀엽다. 호떡 말고 고양이.”", ".a", a={C: 1}),
          o("“이거 호떡이지?”", ".b", j={C: 2}, gag=True)),
        m(C, "역시 알아봐 주실 줄 알았어요! 잘 자요!", key=".a", next=".close"),
        m(C, "고양이거든요! 이름도 지었어요. 호떡이.", key=".b"),
        m(C, "...잘 자요, 선배! 흥!", next=".close"),
    )
    night_scene("night_choa_s0b", C,
        m(C, "선배, 급해요. 엑셀 질문이요!", **turn(C, 0, "b")),
        m(C, "셀 합치기 했더니 정렬이 안 돼요."),
        m(C, "엑셀이 ‘병합된 셀’이래요. 무슨 뜻이에요?"),
        n("이 밤에 엑셀 공부라니. 의외로 성실하다."),
        c(o("“병합 풀고 가운데 맞춤 써. 내일 보여 줄게.”", ".a", a={C: 1}, j={C: -2}),
          o("“엑셀은 밤에 하면 더 미워해.”", ".b", a={C: 1}, gag=True)),
        m(C, "가운데 맞춤! 메모했어요. 선배 최고!", key=".a"),
        m(C, "내일 제가 표 만들어 갈게요. 칭찬 준비하세요!", next=".close"),
        m(C, "그럼 낮에만 할게요. 엑셀한테 비밀로 해 주세요.", key=".b", next=".close"),
    )
    night_scene("night_choa_s1a", C,
        m(C, "선배, 저 발표 연습 중이에요.", **turn(C, 1, "a")),
        m(C, "거울 보고 하는데 제 얼굴이 자꾸 웃겨요."),
        m(C, "‘안녕하십니까, 마케팅2팀 윤초아입니다!’"),
        m(C, "...이거 너무 씩씩해요? 군대 같아요?"),
        c(o("“씩씩한 게 초아 씨 장점이야.”", ".a", a={C: 1}),
          o("“경례도 하면 완벽하겠다.”", ".b", a={C: 1}, gag=True)),
        m(C, "장점이래! 녹음해서 알람으로 할래요.", key=".a", next=".close"),
        m(C, "충성! ...아 진짜 할 뻔했어요.", key=".b"),
        m(C, "선배 때문에 웃겨서 연습 끝이에요. 잘 자요!", next=".close"),
    )
    night_scene("night_choa_s1b", C,
        m(C, "선배, 엄마가 내복 받고 울었대요.", **turn(C, 1, "b")),
        m(C, "첫 월급 선물이 내복이라니 촌스럽다고 했는데..."),
        m(C, "입어 보고 따뜻하다고, 또 울었대요."),
        n("사진 속 어머니는 빨간 내복 차림으로 엄지를 들고 있었다."),
        c(o("“좋은 딸이네. 초아 씨 어머니답다.”", ".a", a={C: 1}),
          o("“나도 내복 사 줘.”", ".b", a={C: 1}, gag=True)),
        m(C, "...헤헤. 오늘 칭찬을 너무 많이 받네요.", key=".a", next=".close"),
        m(C, "선배는 빨간색 말고 곰돌이 무늬요. 정했어요.", key=".b", next=".close"),
    )
    night_scene("night_choa_s2a", C,
        m(C, "선배, 편의점이에요. 아이스크림 골라 주세요.", **turn(C, 2, "a")),
        m(C, "1번 딸기, 2번 초코, 3번 민트초코."),
        m(C, "3번 고르면 우리 사이 다시 생각할 거예요."),
        c(o("“2번. 초아 씨는 초코 좋아하잖아.”", ".a", a={C: 1}),
          o("“3번. 민트초코는 과학이야.”", ".b", a={C: -1}, gag=True)),
        m(C, "어떻게 알았어요? 저 초코 좋아하는 거?", key=".a"),
        m(C, "...저만 보고 있었구나. 농담이에요! 반만요.", next=".close"),
        m(C, "선배... 우리 잠깐 거리를 둬요. 하루만요.", key=".b"),
        m(C, "...민트초코 샀어요. 먹어 보고 판단할게요.", next=".close"),
    )
    night_scene("night_choa_s2b", C,
        m(C, "선배... 저 혼자 공포 영화 봤어요.", **turn(C, 2, "b")),
        m(C, "불 다 켜 놨는데도 무서워요."),
        m(C, "화장실 가야 되는데 못 가겠어요."),
        m(C, "...메시지 계속 보내 주면 안 돼요?"),
        c(o("“갔다 와. 내가 계속 보낼게.”", ".a", a={C: 1}, j={C: -2}),
          o("“뒤에 뭐 있다.”", ".b", a={C: -1}, gag=True)),
        n("‘아직 있어’ ‘아직 있어’를 일곱 번 보냈다.", key=".a"),
        m(C, "다녀왔어요! 선배가 지켜 줬어요. 잘 자요!", next=".close"),
        m(C, "선배!!!!! 진짜 미워!!!!!", key=".b"),
        m(C, "...그래도 계속 보내 주세요. 미운 선배.", next=".close"),
    )
    night_scene("night_choa_s3a", C,
        n("벨이 울리자마자 초아의 목소리가 튀어나왔다. 전화다.", **turn(C, 3, "a")),
        m(C, "선배! 그냥요! 그냥 목소리 들으려고요!"),
        m(C, "오늘 선배가 웃는 거 세 번 봤어요. 세었어요."),
        m(C, "내일은 네 번 웃게 할 거예요. 목표예요."),
        m(C, "...근데 지금 웃었죠? 소리 들렸어요!"),
        c(o("“들켰네. 네 번째는 지금이야.”", ".a", a={C: 1}),
          o("“안 웃었어. 기침이야.”", ".b", a={C: 1}, gag=True)),
        m(C, "목표 달성! 내일 목표는 다섯 번이에요.", key=".a"),
        m(C, "...끊기 싫다. 선배가 먼저 끊어요.", next=".close"),
        m(C, "기침 소리가 ‘후훗’이에요? 다 들려요!", key=".b", next=".close"),
    )
    night_scene("night_choa_s3b", C,
        n("초아의 전화. 받자마자 노래가 흘러나왔다.", **turn(C, 3, "b")),
        m(C, "♪ 사수님~ 오늘도~ 수고했어요~"),
        m(C, "제가 지은 노래예요. 1절밖에 없어요."),
        m(C, "2절은 선배랑 같이 만들고 싶어서요."),
        c(o("“2절. ‘후배님~ 내일도~ 지각 금지~’”", ".a", a={C: 1}),
          o("“음이탈 세 번 났어.”", ".b", a={C: -1}, gag=True)),
        m(C, "하하! 지각 안 해요! ...거의 안 해요.", key=".a"),
        m(C, "3절은 내일 만들어요. 약속!", next=".close"),
        m(C, "세 번 아니고 두 번이거든요! 녹음 확인해요!", key=".b", next=".close"),
    )


def sera_days():
    night_scene("night_sera_d1", S,
        m(S, "오늘 고생 많으셨어요, 선배."),
        m(S, "칸막이 낮은 거, 생각보다 괜찮네요."),
        m(S, "초아 씨는 잘 적응할 것 같아요. 밝아서요."),
        m(S, "저는 첫날 한마디도 못 했거든요."),
        c(o("“나도. 내일 봐, 옆자리.”", ".a", a={S: 1}),
          o("“고양이 사진 보내 줄까?”", ".b", a={S: 1}, gag=True)),
        m(S, "네. 내일 봬요, 옆자리.", key=".a", next=".close"),
        m(S, "...보내 주세요. 지금 당장요.", key=".b"),
        n("치즈 사진을 보냈다. 읽음 표시만 한참 떠 있었다.", next=".close"),
    )
    night_scene("night_sera_d3", S,
        m(S, "오늘 발표, 선배 덕분이에요."),
        m(S, "사실 어젯밤엔 한숨도 못 잤어요."),
        m(S, "17번 슬라이드 오타를 꿈에서도 찾았어요."),
        m(S, "근데 부장님이 고개 두 번 끄덕이셨잖아요."),
        c(o("“오늘은 푹 자. 잘했으니까.”", ".a", a={S: 1}),
          o("“다음 발표도 같이 하자.”", ".b", a={S: 1}, d={S: -1})),
        m(S, "네. 오늘은 잘 잘 수 있을 것 같아요.", key=".a", next=".close"),
        m(S, "...약속이에요. 취소 없어요.", key=".b", next=".close"),
    )
    night_scene("night_sera_d4", S,
        m(S, "집에 잘 들어가셨어요?"),
        m(S, "초아 씨는 택시에서 노래 불렀대요. 기사님이 박수 쳤대요."),
        m(S, "다음엔 진짜 제가 구울게요. 약속이에요."),
        c(o("“기대할게. 탄 고기.”", ".a", a={S: 1}),
          o("“잘 자, 세라 씨.”", ".b", d={S: -1})),
        m(S, "안 태울 거예요. ...아마도요.", key=".a"),
        m(S, "고기 굽는 영상 세 개 봤어요. 벌써요.", next=".close"),
        m(S, "선배도요. 물 많이 드세요.", key=".b"),
        m(S, "...오늘 걸어 준 거, 고마웠어요.", next=".close"),
    )
    night_scene("night_sera_d5", S,
        m(S, "오늘 옥상 일, 비밀 지켜 주실 거죠?"),
        m(S, "거기서 우는 사람 본 적 있으세요?"),
        m(S, "...저 말고요. 저는 안 울었어요. 바람 때문이에요."),
        c(o("“둘만의 비밀이야.”", ".a", a={S: 1}, d={S: -1}),
          o("“입이 무거운 게 내 장점이야.”", ".b", a={S: 1})),
        m(S, "...둘만의, 라고 하니까 이상하네요.", key=".a"),
        m(S, "좋은 의미로요. 잘 자요, 선배.", next=".close"),
        m(S, "믿을게요. 좋은 주말 보내세요.", key=".b"),
        m(S, "주말엔 옥상 문이 잠겨요. 그것도 비밀이에요.", next=".close"),
    )
    night_scene("night_sera_d9", S,
        m(S, "선배, 게시판 글 아직 안 지워졌어요."),
        m(S, "댓글에 제 이름 초성이 나왔어요. ㅎㅅㄹ."),
        m(S, "저 이런 거 처음이라 어떻게 해야 할지 모르겠어요."),
        n("세라가 메시지를 쓰다 지우기를 반복했다."),
        c(o("“내일 인사팀에 같이 가자.”", ".a", a={S: 1}, d={S: -1}),
          o("“조금 지나면 다들 잊을 거야.”", ".b", d={S: 1})),
        m(S, "...같이요? 네. 같이 가 주세요.", key=".a"),
        m(S, "혼자 가는 거보다 덜 무섭네요.", next=".close"),
        m(S, "그렇겠죠. 잊히겠죠.", key=".b"),
        m(S, "...잘 자요.", next=".close"),
    )
    night_scene("night_sera_d11", S,
        m(S, "무사히 들어가셨어요?"),
        m(S, "오늘 야근, 생각보다 즐거웠어요."),
        m(S, "이상하죠. 야근이 즐겁다니."),
        m(S, "자정에 먹은 삼각김밥이 제일 맛있었어요."),
        c(o("“나도. 다음엔 야근 말고 저녁 먹자.”", ".a", a={S: 1}, d={S: -1}),
          o("“즐거운 야근이라니, 과로 초기 증상이야.”", ".b", a={S: 1}, gag=True)),
        m(S, "...저녁이요. 생각해 볼게요.", key=".a"),
        m(S, "벌써 생각했어요. 좋아요.", next=".close"),
        m(S, "그럼 얼른 자서 치료할게요.", key=".b", next=".close"),
    )
    night_scene("night_sera_d16", S,
        n(None, flag=("sera_hospital", 1, 0), ok=".there", fail=".away"),
        m(S, "병실이에요. 아까 곁에 있어 주셔서...", key=".there"),
        m(S, "덕분에 무섭지 않았어요."),
        m(S, "수액이 한 방울씩 떨어지는 게 시계 같아요.", next=".ask"),
        m(S, "병원이에요. 초아 씨가 많이 챙겨 줬어요.", key=".away"),
        m(S, "자료는... 걱정 끼쳐 드려 죄송해요."),
        m(S, "선배가 남아 주셔서 피칭은 안심이에요.", next=".ask"),
        c(o("“푹 쉬어. 피칭은 걱정 마.”", ".a", a={S: 1}),
          o("“내일 죽 사 갈게. 전복죽.”", ".b", a={S: 1}, d={S: -1}), key=".ask"),
        m(S, "네. 오늘은 일 생각 안 할게요.", key=".a", next=".close"),
        m(S, "...전복죽 좋아해요. 어떻게 아셨어요?", key=".b"),
        m(S, "아, 그거 세 번 말했구나. 제가.", next=".close"),
    )
    night_scene("night_sera_d17", S,
        n("세라에게서 전화가 왔다. 목소리가 낮았다."),
        m(S, "선배, 낮에 한 얘기요."),
        m(S, "본사 얘기, 선배한테 제일 먼저 한 거예요."),
        m(S, "엄마보다 먼저요. 그 의미, 아시죠?"),
        c(o("“알아. 그래서 더 고민돼.”", ".a", a={S: 1}, d={S: -1}),
          o("“세라 씨 인생이니까 세라 씨가 정해.”", ".b", d={S: 1})),
        m(S, "...고민해 주시는구나. 그거면 돼요.", key=".a", next=".close"),
        m(S, "맞는 말이에요. 맞는 말인데...", key=".b"),
        m(S, "오늘은 그 말이 좀 멀게 들려요.", next=".close"),
        kind="call",
    )
    night_scene("night_sera_d24", S,
        m(S, "선배, 오늘 보석 가게 앞에 계셨죠?"),
        m(S, "버스에서 봤어요. 3초 정도요."),
        m(S, "...무슨 가게인지는 안 물어볼게요."),
        m(S, "안 물어보는 거예요. 진짜로요."),
        c(o("“일요일에 알려 줄게.”", ".a", a={S: 1}),
          o("“그냥 구경했어.”", ".b", a={S: -1})),
        m(S, "일요일. 달력에 또 동그라미 쳤어요.", key=".a", next=".close"),
        m(S, "...그렇군요. 구경이요.", key=".b", next=".close"),
    )
    night_scene("night_sera_d25", S,
        n(None, flag=("route", 1, 1), ok=".mine", fail=".other"),
        m(S, "일요일에 대답할게요. 그때까지 궁금해하세요.", key=".mine"),
        m(S, "...사실 대답은 옥상에서 이미 했지만요."),
        m(S, "제대로 하고 싶어요. 세 번 확인하고요.", next=".ask"),
        m(S, "선배, 아까 옥상에 계셨어요? 불이 켜져 있던데.", key=".other"),
        m(S, "누구랑 계셨는지는 안 물어볼게요."),
        m(S, "저는 본사에 낼 서류를 쓰고 있었어요.", next=".ask"),
        c(o("“잘 자, 세라 씨. 고마워.”", ".a", a={S: 1}),
          o("“세라 씨, 미안해.”", ".b", d={S: 1}), key=".ask"),
        m(S, "네. 안녕히 주무세요, 선배.", key=".a", next=".close"),
        m(S, "...사과는 받지 않을게요. 잘 자요.", key=".b", next=".close"),
    )
    night_scene("night_sera_d27", S,
        m(S, "내일이에요, 선배.", flag=("route", 1, 1), ok="night_sera_d27_mine"),
        m(S, "칸막이 마지막 날. 그리고 제 대답."),
        m(S, "떨려서 보고서를 두 번 다시 썼어요."),
        m(S, "보고서는 내일 안 내도 되는데요."),
        c(o("“떨리는 건 나도 마찬가지야.”", ".a", a={S: 1}),
          o("“보고서 나한테도 보내 줘.”", ".b", a={S: 1}, gag=True)),
        m(S, "다행이다. 저만 떨리는 거 아니라서.", key=".a"),
        m(S, "내일 사무실에서 봬요. 꼭이요.", next=".close"),
        m(S, "안 돼요. 이건 개인 보고서예요.", key=".b"),
        m(S, "제목은 ‘옆자리에 관한 검토’예요.", next=".close"),
        kind="call",
    )


def choa_days():
    night_scene("night_choa_d1", C,
        m(C, "선배! 오늘 감사했습니다!!"),
        m(C, "첫날인데 벌써 엑셀한테 한 번 졌어요."),
        m(C, "내일은 엑셀 앞에서 안 울게요. 아마도요."),
        c(o("“울면 휴지 줄게. 잘 자.”", ".a", a={C: 1}),
          o("“VLOOKUP 꿈꾸지 마.”", ".b", a={C: 1}, gag=True)),
        m(C, "휴지보다 선배가 든든해요! 안녕히 주무세요!", key=".a", next=".close"),
        m(C, "말하지 마세요! 진짜 꿀 것 같아요!", key=".b"),
        m(C, "#N/A... #N/A... 으악!", next=".close"),
    )
    night_scene("night_choa_d3", C,
        m(C, "선배, ‘야근엔 번쩍’ 네 캔 마셨어요."),
        m(C, "잠이 안 와요. 심장이 랩을 해요."),
        m(C, "두근두근 예! 두근두근 예!"),
        n("이모티콘 스무 개가 연달아 날아왔다."),
        c(o("“물 마시고 누워 있어.”", ".a", a={C: 1}),
          o("“양 세어 줄게. 양 한 마리...”", ".b", a={C: 1}, gag=True)),
        m(C, "네... 내일부터 하루 한 캔만 마실게요.", key=".a", next=".close"),
        m(C, "양 두 마리... 양 세 마리... 쿨...", key=".b", next=".close"),
    )
    night_scene("night_choa_d4", C,
        m(C, "선뱌 오늘 고마워요오"),
        m(C, "저 술 안 취햇어요 진짜로"),
        n("이어서 알 수 없는 자음만 열두 개가 왔다."),
        m(C, "ㅇㅁㄴ ㅈㅇㅎㅇ"),
        c(o("“물 마시고 자. 꼭.”", ".a", a={C: 1}),
          o("“내일 이 대화 캡처해서 보여 줄게.”", ".b", a={C: 1}, gag=True)),
        m(C, "넹 물 마실게요오 선배 최고", key=".a", next=".close"),
        m(C, "안 돼요!!! 지금 다 삭제할 거예요!!", key=".b"),
        n("‘메시지가 삭제되었습니다’가 다섯 줄 떴다.", next=".close"),
    )
    night_scene("night_choa_d7", C,
        m(C, "선배, 비 그쳤어요! 무지개 봤어요?"),
        m(C, "쌍무지개예요! 소원 빌면 이루어진대요."),
        m(C, "저는 벌써 빌었어요. 비밀이에요."),
        c(o("“못 봤어. 사진 보내 줘.”", ".a", a={C: 1}),
          o("“무지개보다 초아 씨 목소리가 밝네.”", ".b", a={C: 1}, j={C: 2})),
        m(C, "찍었어요! 반쯤 제 손가락이지만요!", key=".a", next=".close"),
        m(C, "...선배 오늘 왜 그래요. 잘 자요!!", key=".b", next=".close"),
    )
    night_scene("night_choa_d9", C,
        m(C, "선배, 게시판 댓글 또 늘었어요."),
        m(C, "‘사수랑 주임 사이에 낀 신입’이래요. 저요."),
        m(C, "저 끼어 있는 거예요? 칸막이처럼요?"),
        c(o("“초아 씨는 낀 게 아니라 우리 팀이야.”", ".a", a={C: 1}, j={C: -3}),
          o("“댓글 보지 마. 그만 자.”", ".b", j={C: 2})),
        m(C, "우리 팀! 그 말 좋아요. 캡처했어요.", key=".a"),
        m(C, "저도 이제 댓글 안 볼래요. 잘 자요!", next=".close"),
        m(C, "...네. 안 볼게요. 아마도요.", key=".b"),
        n("읽음 표시 뒤로 한참 답이 없었다.", next=".close"),
    )
    night_scene("night_choa_d10", C,
        n(None, flag=("choa_birthday", 2, 0), ok=".best", fail=".okay"),
        m(C, "선배, 오늘 진짜 최고의 생일이었어요.", key=".best"),
        m(C, "케이크 상자 아직 안 버렸어요. 못 버리겠어요."),
        m(C, "내년에도 축하해 줄 거죠? 약속이에요.", next=".ask"),
        m(C, "선배, 오늘 하루 고마웠어요.", key=".okay"),
        m(C, "엄마가 미역국 끓여 놨대요. 주말에 먹으러 가요."),
        m(C, "내년 생일엔... 기대해도 돼요?", next=".ask"),
        c(o("“내년에도, 그다음 해에도.”", ".a", a={C: 1}),
          o("“내년엔 케이크 두 개.”", ".b", a={C: 1}, gag=True), key=".ask"),
        m(C, "저장했어요! 캡처도 했어요!", key=".a", next=".close"),
        m(C, "두 개요?! 혼자 다 먹을 거예요!", key=".b", next=".close"),
    )
    night_scene("night_choa_d12", C,
        m(C, "선배, 아까 탕비실에서요."),
        m(C, "제가 괜한 걸 물어봤죠. 자꾸 생각나요."),
        m(C, "선배 사생활인데, 저 왜 그랬을까요."),
        c(o("“물어봐도 돼. 뭐든.”", ".a", a={C: 1}, j={C: -4}),
          o("“잊어버려. 아무 일 아니야.”", ".b", j={C: 2})),
        m(C, "...뭐든요? 그럼 내일 또 물어볼 거예요.", key=".a"),
        m(C, "점심 뭐 먹을지부터요. 잘 자요!", next=".close"),
        m(C, "네. 잊을게요. 잊어지면요.", key=".b", next=".close"),
    )
    night_scene("night_choa_d18", C,
        n(None, flag=("choa_trust", 1, 0), ok=".trust", fail=".sorry"),
        m(C, "선배, 옥상에서 한 말... 마음에 저장했어요.", key=".trust"),
        m(C, "‘믿으니까’. 네 글자예요. 세어 봤어요."),
        m(C, "이제 저 안 흔들려요. 진짜로요.", next=".ask"),
        m(C, "선배, 오늘 죄송했어요.", key=".sorry"),
        m(C, "작년 파일 열 때마다 심장이 쿵 해요."),
        m(C, "내일 피칭은 진짜 잘할게요.", next=".ask"),
        c(o("“알아. 초아 씨는 해낼 거야.”", ".a", a={C: 1}),
          o("“내일 실수하면 내가 또 덮어 줄게.”", ".b", a={C: 1}, gag=True), key=".ask"),
        m(C, "네! 내일 봬요, 선배!", key=".a", next=".close"),
        m(C, "실수 안 할 거거든요! ...고마워요.", key=".b", next=".close"),
    )
    night_scene("night_choa_d23", C,
        n("초아에게서 전화가 왔다. 받자마자 숨소리만 들렸다."),
        m(C, "...선배. 지하철에서 못 한 말이요."),
        m(C, "전화로 하면 반칙이죠? 얼굴 보고 해야죠?"),
        m(C, "그럼 그냥 끊을게요. 아, 못 끊겠다."),
        c(o("“얼굴 보고 해. 기다릴게.”", ".a", a={C: 1}),
          o("“지금 해도 돼.”", ".b", a={C: 1}, j={C: 2})),
        m(C, "네! 얼굴 보고요. 도망가기 없기예요.", key=".a", next=".close"),
        m(C, "안 돼요! 지금 하면 제가 도망갈 거예요!", key=".b"),
        n("뚝. 3초 뒤 ‘잘 자요’ 메시지가 왔다.", next=".close"),
        kind="call",
    )
    night_scene("night_choa_d25", C,
        n(None, flag=("route", 2, 2), ok=".mine", fail=".other"),
        m(C, "선배... 아까 일, 꿈 아니죠? 볼 꼬집어 봤어요.", key=".mine"),
        m(C, "엄청 아파요. 꿈 아니에요!"),
        m(C, "내일 회사에서 어떤 얼굴 해야 돼요?", next=".ask"),
        m(C, "선배, 오늘 옥상에서 무슨 일 있었어요?", key=".other"),
        m(C, "옥상 불이 늦게까지 켜져 있었대요."),
        m(C, "...아니에요. 안 물어볼게요.", next=".ask"),
        c(o("“내일 얘기하자. 잘 자.”", ".a", a={C: 1}),
          o("“미안해, 초아 씨.”", ".b", j={C: 3}), key=".ask"),
        m(C, "네... 내일 꼭이요.", key=".a", next=".close"),
        m(C, "...왜 사과해요. 그러면 더 궁금하잖아요.", key=".b", next=".close"),
    )
    night_scene("night_choa_d27", C,
        m(C, "선배! 내일이 칸막이 마지막 날이에요.", flag=("route", 2, 2), ok="night_choa_d27_mine"),
        m(C, "제 칸막이에 붙인 스티커 떼야 돼요. 슬퍼요."),
        m(C, "토끼 스티커 하나는 선배 칸막이에 붙였어요. 몰랐죠?"),
        m(C, "그건 안 떼고 가져갈 거예요."),
        c(o("“그 토끼, 내가 가져도 돼?”", ".a", a={C: 1}),
          o("“언제 붙였어? 소름.”", ".b", a={C: 1}, gag=True)),
        m(C, "...네. 선배 거예요. 토끼도, 그러니까...", key=".a"),
        m(C, "아니에요! 내일 봬요!", next=".close"),
        m(C, "첫날이요! 한 달 동안 몰랐다니!", key=".b", next=".close"),
        kind="call",
    )


def nights():
    team_tail()
    sera_stages()
    choa_stages()
    sera_days()
    choa_days()
