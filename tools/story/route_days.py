# The couple's own hours on the route's last days: the Friday afternoon when the first cubicle wall comes
# down between them (DAY 26), and the last Sunday's wait in the empty office before the door opens (DAY 28).
from dsl import *
from nights import m


def sc(name, then, *entries):
    scene(name, then, *entries, named=True)


def workday():
    # ── DAY 26 afternoon: the test panel between him and 세라 ──
    # 세라 still speaks formally at work; the evening walk to the station changes that.
    sc("r26_sera_work", "d26_ring",
        n("오후 세 시. 치수를 재고 간 철거 업체가 다시 와서, 시범으로 칸막이 한 장을 떼어 냈다.", bg="office_day",
          recalls_flags=["route==1"]),
        n("하필 내 자리와 세라 자리 사이의 한 장이었다."),
        say(K, None, "하하, 미리 맛보기다! 오픈형 사무실 체험판!"),
        n("판 하나가 사라지자 세라의 모니터가, 세라의 옆얼굴이 그대로 보였다."),
        say(S, "surprise", "......"),
        say(S, "neutral", "선배, 모니터 각도 좀 틀어 주세요. 제 화면이 다 보여요."),
        n("세라의 화면에는 엑셀 대신 나사 사진이 떠 있었다. 검색창에는 ‘나사 보관 방법’."),
        say(S, "shy", "...업무 자료예요. 자산 관리요."),
        c(o("“나도 검색해 볼까. ‘옆자리 보관 방법’.”", ".keep", a={S: 1}, hook="flag", arg="open_sera:1"),
          o("못 본 척 세라의 모니터를 살짝 돌려 준다", ".turn", a={S: 1}, hook="flag", arg="open_sera:2")),
        say(S, "angry", "선배. 여기 이제 다 들려요. 부장님 자리까지요.", key=".keep"),
        say(K, None, "뭐? 뭘 보관해? 서류는 캐비닛에 보관해!"),
        say(S, "shy", "...보세요. 칸막이 없으면 이렇게 되는 거예요.", next=".msg"),
        n("모니터를 돌려 주자 세라가 고개를 살짝 숙였다. 고맙다는 인사였다.", key=".turn"),
        say(S, "neutral", "선배는 꼭 이럴 때만 눈치가 빠르세요.", next=".msg"),
        n("잠시 후 휴대폰이 진동했다. 바로 옆자리에서 보낸 메시지였다.", key=".msg", hide=True,
          cg="cg_msg_sera"),
        m(S, "칸막이가 없으니 말로 하면 되는데, 말로는 도저히 못 하겠어서요."),
        m(S, "오늘 퇴근 같이 해요. 역까지요. 제안할 게 하나 있어요."),
        m(S, "답장은 하지 마세요. 옆에서 자판 두드리는 소리 다 들려요."),
        n("고개를 돌리자 세라는 모니터만 보고 있었다. 귀가 또 빨갰다.", cgclose=True),
        n("다섯 시. 민 대리가 떼어 낸 칸막이를 벽에 기대 세웠다."),
        say(M, None, "이거 한 달 동안 두 사람 사이에서 고생 많았네. 안쪽에 포스트잇 자국 좀 봐."),
        n("칸막이 안쪽에 네모난 자국이 여럿 남아 있었다. 세라가 붙였다 뗀 자리들이었다."),
        say(S, "shy", "...세 번씩 확인하느라 붙였다 뗐다 한 거예요. 그게 다예요."),
        say(S, "neutral", "월요일부터는 포스트잇 말고 그냥 말로 할게요. 주말 동안 연습해 둘게요."),
        n("남은 한 시간 동안 세라는 세 번 고개를 돌렸다. 세 번 다 눈이 마주쳤다."),
        n("네 번째는 내가 먼저 돌렸다. 세라가 입 모양으로만 말했다. ‘업무 시간이에요.’"),
    )

    # ── DAY 26 afternoon: the test panel between him and 초아 ──
    # 초아 still speaks formally until the crossing after work.
    sc("r26_choa_work", "d26_ring",
        n("오후 세 시. 철거 업체가 시범으로 떼어 낸 칸막이는 하필 초아와 내 자리 사이의 것이었다.",
          bg="office_day", recalls_flags=["route==2"]),
        say(C, "surprise", "어? 어어? 선배가 다 보여요!"),
        say(C, "happy", "안녕하세요, 선배! 칸막이 없는 세상에서 처음 인사드려요!"),
        say(K, None, "고 사원, 체험판이라고 했지 인사 연습하라고는 안 했다."),
        say(C, "neutral", "이제 고개 안 내밀어도 돼요. 그냥 옆으로 보면 돼요. 편하다!"),
        say(C, "sad", "...근데 이상하게 더 떨려요. 다 보이니까요."),
        n("초아의 책상이 통째로 보였다. 모니터 테두리에 토끼 포스트잇이 한 줄로 붙어 있었다."),
        say(C, "shy", "보지 마세요! 그거 선배 보고 그린 거 아니에요. ...반은 맞아요."),
        c(o("“나머지 반은 누구 보고 그렸는데?”", ".half", a={C: 1}, hook="flag", arg="open_choa:1"),
          o("토끼 한 장을 떼어 내 모니터에 붙인다", ".take", a={C: 2}, hook="flag", arg="open_choa:2")),
        say(C, "angry", "나머지 반은 저예요! 거울 보고 그렸어요!", key=".half"),
        say(C, "happy", "그러니까 토끼 두 마리가 나란히 붙어 있는 거예요. 칸막이 없이요.", next=".excel"),
        say(C, "surprise", "앗, 그걸 가져가시면...!", key=".take"),
        say(C, "shy", "...그 토끼가 제일 잘 그린 애인데. 잘 키워 주세요.", next=".excel"),
        n("네 시. 초아가 의자를 끌고 내 옆으로 왔다. 바퀴 소리가 사무실 끝까지 울렸다.", key=".excel"),
        say(C, "neutral", "선배, 이 피벗 테이블이요. 칸막이 없으니까 바로 물어볼게요."),
        n("초아의 화면에는 첫날 울 뻔했던 그 파일이 열려 있었다. 이번엔 표가 반듯했다.", recalls=["d1_eve"]),
        say(C, "happy", "사실 물어볼 거 없어요. 다 했어요. 자랑하려고 온 거예요."),
        say(C, "shy", "첫날엔 선배가 없으면 엑셀을 못 했는데, 이제는 선배가 있으면 엑셀이 더 잘돼요."),
        say(M, None, "고 사원, 의자 끌고 다니지 마. 오픈형이라고 놀이터 아니다."),
        say(C, "happy", "넹! 죄송합니다, 대리님!"),
        n("초아는 의자를 끌고 돌아가다 말고, 바퀴 소리에 묻히게 작게 속삭였다."),
        say(C, "shy", "선배, 오늘 퇴근 같이 해요. 횡단보도까지만요. 연습할 게 있어요."),
        n("무슨 연습이냐고 묻기도 전에 초아의 의자는 제자리로 돌아가 있었다."),
        n("모니터 너머로 초아가 파티션 없는 책상 아래에서 발을 동동 구르는 게 보였다. 다 보였다."),
    )


def last_wait():
    # ── DAY 28: the wait for 세라 in the empty office ─────────
    sc("r28_sera_wait", "r28_turns",
        n(None, flag=("wait_sera", 2, 2), ok=".call", fail=".w1"),
        n(None, key=".w1", flag=("wait_sera", 3, 3), ok=".screw", fail=".coffee"),
        n("캔커피를 주머니에 넣고 세라의 의자에 앉아 봤다. 모니터 너머로 내 자리가 보였다.",
          key=".coffee", recalls=["d28_sera"]),
        n("한 달 동안 세라는 이 각도에서 나를 봤을 것이다. 포스트잇을 붙였다 떼면서.",
          recalls=["r26_sera_work"]),
        n("주머니 속 캔커피가 조금씩 미지근해졌다. 세라가 좋아하는 온도다.", next=".after"),
        n("신호가 두 번 가고 세라가 받았다.", key=".call", hide=True, cg="cg_call_sera"),
        m(S, "선배? 벌써 왔어? 나 지금 1층 엘리베이터 앞이야."),
        m(S, "...아니다. 한 바퀴만 걷다 올라갈게. 심호흡 세 번 하고."),
        m(S, "끊지 말고 기다려. 아니, 끊어. 얼굴 보고 말할 거니까."),
        n("전화가 끊기고 사무실이 다시 조용해졌다. 엘리베이터는 아직 1층에 있었다.", cgclose=True,
          next=".after"),
        n("나사는 제자리에 들어가지 않았다. 어제 뺀 구멍이 벌써 헐거워져 있었다.", key=".screw"),
        n("칸막이도 한 달이면 길이 드는 모양이다. 나사를 다시 손수건에 싸서 서랍에 넣었다."),
        n("세라라면 매듭 모양이 바뀐 걸 알아챌 것이다. 세 번 확인하는 사람이니까."),
        n("비어 있는 사무실을 천천히 한 바퀴 돌았다.", key=".after"),
        n("탕비실 정수기, 또 종이를 문 복합기, 내일이면 떼어질 칸막이 스물세 장."),
        n(None, flag=("open_sera", 1, 1), ok=".o1", fail=".o2"),
        n("금요일에 시범으로 떼어 낸 한 장은 벽에 기대 서 있었다. 안쪽의 포스트잇 자국도 그대로였다.",
          key=".o1", recalls=["r26_sera_work_keep"]),
        n("자국들 맨 아래에 연필 글씨가 하나 늘어 있었다. ‘옆자리 보관 방법: 매일 세 번 확인.’", next=".o3"),
        n("금요일에 떼어 낸 한 장은 벽에 기대 서 있었다. 안쪽의 네모난 자국들이 햇빛에 드러났다.",
          key=".o2", recalls=["r26_sera_work_turn"]),
        n("모니터를 돌려 주었을 때 숙이던 세라의 고개가 생각났다. 오늘은 숙이지 않았으면 했다."),
        n(None, key=".o3", flag=("sera_if", 2, 2), ok=".i2", fail=".i1"),
        n("어제 한강에서 세 번 붙잡겠다고 했을 때, 세라는 두 번째에서 넘어갔을 거라고 했다.", key=".i2",
          recalls_flags=["sera_if==2"]),
        n("오늘은 한 번이면 될 것 같았다. 그래도 세 번까지 할 준비는 해 두었다.", next=".sun"),
        n("어제 한강에서 세라는 내 계산이 틀렸다고 했다. 점심시간은 한 시간뿐이라고.", key=".i1",
          recalls_flags=["sera_if==1"]),
        n("오늘 계산은 틀리지 않을 생각이다. 답은 하나고, 시간은 충분하다."),
        n("창으로 든 일요일 오후의 햇빛이 칸막이 위를 천천히 지나갔다.", key=".sun"),
        n("세라의 책상엔 상자 하나만 남아 있었다. 라벨에 반듯한 글씨로 ‘월요일에 열 것’."),
        n("그 밑에 작은 글씨가 한 줄 더 있었다. ‘선배 말고 다른 사람이 열면 안 됨.’"),
    )

    # ── DAY 28: the wait for 초아 in the empty office ─────────
    sc("r28_choa_wait", "r28_turns",
        n(None, flag=("wait_choa", 2, 2), ok=".msg", fail=".w1"),
        n(None, key=".w1", flag=("wait_choa", 3, 3), ok=".hide", fail=".hug"),
        n("곰 인형을 안고 초아의 의자에 앉았다. 의자가 생각보다 낮았다.", key=".hug", recalls=["d28_choa"]),
        n("초아는 매일 이 높이에서 칸막이 위로 고개를 내밀었던 것이다. 발끝을 세우고."),
        n("인형의 목에 걸린 포스트잇이 내 턱에 닿아 간지러웠다.", next=".after"),
        n("메시지는 보내자마자 읽혔다.", key=".msg", hide=True, cg="cg_msg_choa"),
        m(C, "선배 벌써 왔어?? 반칙!! 나 아직 지하철이야!"),
        m(C, "두 정거장 남았어. 인형 안고 있어? 안고 있어야 돼!"),
        m(C, "...떨려서 한 정거장 더 갈 뻔했어. 아니, 안 가. 도망 금지는 나한테도야."),
        n("토끼 이모티콘이 하나 왔다. 이번 토끼는 달리고 있었다.", cgclose=True, next=".after"),
        n("인형을 초아 의자에 앉혀 두고 탕비실 문 뒤에 숨었다.", key=".hide"),
        n("숨고 나서야 알았다. 초아가 들어오면 인형 혼자 기다리는 걸로 보일 것이다."),
        n("조금 미안해져서 도로 나왔다. 인형이 ‘도망 금지’ 포스트잇을 단 채 나를 보고 있었다."),
        n("사무실 끝에서 끝까지 걸어 봤다. 스물한 걸음. 내일부터는 더 가까워질 것이다.", key=".after"),
        n("초아 자리 칸막이의 위쪽 모서리에 손때가 까맣게 묻어 있었다. 매일 고개를 내밀며 짚던 자리였다."),
        n("손가락을 대 보니 딱 초아의 손 크기만 했다. 내일이면 이 모서리도 없어진다."),
        n(None, flag=("open_choa", 1, 1), ok=".o1", fail=".o2"),
        n("초아의 모니터 테두리에 토끼 두 마리가 나란히 붙어 있었다. 금요일에 말한 그대로.", key=".o1",
          recalls=["r26_choa_work_half"]),
        n("한 마리는 나를 닮았다던 토끼, 한 마리는 거울 보고 그렸다던 토끼. 둘 다 웃고 있었다.",
          next=".o3"),
        n("내 모니터에는 금요일에 떼어 온 토끼가 그대로 붙어 있었다.", key=".o2",
          recalls=["r26_choa_work_take"]),
        n("제일 잘 그린 애라던 초아의 말이 생각났다. 잘 키우라고 했으니, 잘 키웠다고 말해야겠다."),
        n(None, key=".o3", flag=("choa_claw", 1, 1), ok=".k1", fail=".k2"),
        n("책상 위에 어제 뽑은 토끼 인형은 없었다. 오늘 데리고 온다고 했으니, 지금 같이 오는 중일 것이다.",
          key=".k1", recalls=["r27_choa_ear"], next=".sun"),
        n("어제 놓친 토끼 인형이 생각났다. 떨어지는 순간 내 표정이 더 귀여웠다던 초아.", key=".k2",
          recalls=["r27_choa_gut"]),
        n("오늘 문이 열리는 순간의 내 표정은 어떨까. 그건 초아가 알려 줄 것이다."),
        n("창밖에서 일요일 오후의 햇빛이 비스듬히 들어와 빈 책상들을 하나씩 데웠다.", key=".sun"),
        n("초아의 서랍이 반쯤 열려 있었다. 맨 위 포스트잇에 ‘고백 대본 일곱 번째 버전’이라고 적혀 있었다."),
        n("읽지 않고 서랍을 닫았다. 일곱 번째 버전은 초아의 목소리로 들어야 했다."),
    )


def route_days():
    workday()
    last_wait()
