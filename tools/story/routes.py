# The heroines' own routes: the Sunday where the month leans towards one of them (DAY 21), her evenings
# of DAY 22-24, and after the confession (DAY 25) her Friday, her Saturday date and her nights.
from dsl import *
from nights import night_scene, m
from route_days import route_days

WORK = "세라:office,초아:office"


def sc(name, then, *entries):
    """A scene other scenes jump into by its name."""
    scene(name, then, *entries, named=True)


def lean_split(then):
    """The lines that send a day on to the scene of the heroine the month leans towards."""
    return [
        n(None, key=".lean", flag=("lean", 1, 1), ok=f"{then}_sera", fail=".lean2"),
        n(None, key=".lean2", flag=("lean", 2, 2), ok=f"{then}_choa", fail=".home"),
    ]


def sunday():
    # ── DAY 21: 세라 by the river ─────────────────────────────
    sc("r21_sera", "d21_eve",
        n("오후 세 시, 한강. 세라는 자전거 대여소 앞 벤치에 앉아 있었다.", bg="hangang_day",
          outfit="세라:weekend"),
        n("흰 셔츠에 베이지색 카디건. 사무실에서 보던 세라보다 두 살쯤 어려 보였다."),
        say(S, "happy", "오셨네요. 정확히 3분 일찍요."),
        say(S, "neutral", "걸을까요? 가만히 앉아 있으면 자꾸 일 생각이 나서요."),
        n("강바람이 세라의 머리카락을 자꾸 흩뜨렸다. 세라는 몇 번 넘기다가 포기했다."),
        say(S, "neutral", "본사 전략팀이요. 입사할 때부터 거기가 목표였어요."),
        say(S, "neutral", "신입 연수 때 발표하던 팀장님이 멋있어서요. 저런 사람이 되고 싶었어요."),
        say(S, "sad", "근데 막상 오라고 하니까, 발이 안 떨어져요."),
        say(S, "shy", "어젯밤에 장단점을 표로 정리해 봤어요. 엑셀로요."),
        n("세라가 휴대폰을 내밀었다. 칸은 세 개였다. ‘본사’, ‘지금 팀’, 그리고 제목 없는 칸."),
        c(o("“세 번째 칸은 뭐야?”", ".ask", a={S: 1}, hook="flag", arg="sera_sunday:1"),
          o("“장점이 많은 쪽으로 가면 되잖아.”", ".logic", d={S: 1}, hook="flag", arg="sera_sunday:2")),
        say(S, "surprise", "...그건, 아직 제목을 못 정했어요.", key=".ask"),
        say(S, "shy", "내용은 한 줄밖에 없어요. ‘옆자리’."),
        n("세라는 휴대폰을 얼른 주머니에 넣었다. 귀 끝이 빨갰다.", next=".walk"),
        say(S, "neutral", "...그렇죠. 숫자로 보면 본사가 이겨요. 압도적으로요.", key=".logic"),
        say(S, "sad", "그런데 숫자로 안 되는 칸이 하나 있어서요. 그게 문제예요.", next=".walk"),
        n("편의점 앞 라면 기계에서 컵라면 두 개를 뽑았다.", key=".walk"),
        say(S, "happy", "한강 라면은 기계가 끓여 주는 게 제일 맛있대요. 검색해 봤어요."),
        say(S, "neutral", "물 양도 시간도 기계가 정해 주니까, 고민할 게 없잖아요."),
        say(S, "shy", "...저도 누가 대신 정해 주면 좋겠어요. 그건 반칙이겠죠."),
        c(o("“정해 주진 않을게. 대신 옆에서 기다릴게.”", ".wait", a={S: 2}, d={S: -1}),
          o("“라면 불어. 일단 먹자.”", ".eat", a={S: 1})),
        say(S, "shy", "...그 말이 제일 어려운 말인 거 아세요? 기다린다는 말.", key=".wait"),
        say(S, "happy", "고마워요. 다음 주 일요일까지 꼭 정할게요.", next=".sunset"),
        say(S, "happy", "맞아요. 라면은 안 기다려 주죠.", key=".eat"),
        n("세라는 국물까지 다 마시고 나서야 한숨을 쉬었다. 조금 가벼워진 한숨이었다.", next=".sunset"),
        n("해가 강물 위로 내려앉을 때까지, 우리는 벤치에 나란히 앉아 있었다.", key=".sunset"),
        n("헤어질 때 세라가 작게 손을 흔들었다. 사무실에서는 본 적 없는 인사였다."),
    )

    # ── DAY 21: 초아 at the cinema ────────────────────────────
    sc("r21_choa", "d21_eve",
        n("오후 네 시, 영화관 로비. 초아가 팝콘 라지 사이즈를 두 팔로 안고 있었다.", bg="cinema",
          outfit="초아:weekend"),
        n("노란 후드티에 운동화. 사무실의 초아보다 목소리가 한 톤 높았다."),
        say(C, "happy", "선배! 여기요! 팝콘은 제가 샀어요. 선배는 콜라 담당이에요!"),
        n("표를 받아 들었다. 제목은 ‘그 집의 일곱 번째 방’. 포스터 속 여자가 피눈물을 흘리고 있다."),
        c(o("“이거... 공포 영화 아니야?”", ".horror", a={C: 1}),
          o("아무 말 없이 상영관에 들어간다", ".silent", a={C: 1}, j={C: 2})),
        say(C, "surprise", "네? 로맨스라고 했는데요? 친구가 분명히...", key=".horror"),
        say(C, "sad", "...아. 걔 공포 영화 덕후였지. 저 망했어요.", next=".inside"),
        n("초아는 포스터를 끝까지 보지 않은 모양이었다.", key=".silent", next=".inside"),
        n("영화가 시작되고 십 분. 초아가 내 소매를 잡았다.", key=".inside"),
        n("이십 분. 소매를 쥔 손이 팔꿈치까지 올라왔다. 사십 분부터는 팝콘을 한 알도 안 먹었다."),
        say(C, "sad", "선배... 일곱 번째 방 문 열리면 저 나갈 거예요... 진짜로요..."),
        n("일곱 번째 방 문이 열렸다. 초아는 나가지 않았다. 대신 내 팔에 얼굴을 묻었다."),
        n("영화가 끝난 로비. 초아는 남은 팝콘을 기계처럼 입에 넣고 있었다."),
        say(C, "neutral", "...무서웠는데요. 근데 좀 이상해요."),
        say(C, "shy", "옆에 선배 있으니까, 무서운데 괜찮았어요. 무슨 말인지 저도 모르겠어요."),
        say(C, "sad", "사실 저, 칸막이 없어지는 것도 좀 무서워요."),
        say(C, "sad", "칸막이 있으면 실수해도 저만 알잖아요. 이제는 다 보일 거예요. 부장님한테도요."),
        c(o("“다 보이면, 내가 제일 먼저 보고 달려갈게.”", ".run", a={C: 2}, j={C: -5}, hook="flag",
            arg="choa_sunday:1"),
          o("“실수도 보이고, 잘하는 것도 다 보이겠지.”", ".both", a={C: 1}, hook="flag",
            arg="choa_sunday:2")),
        say(C, "surprise", "...달려온다고요? 칸막이도 없는데요?", key=".run"),
        say(C, "happy", "그럼 저 실수할 때마다 손 들게요! 선배 전용 신호로요!", next=".out"),
        say(C, "neutral", "잘하는 것도요? ...저 잘하는 거 있어요?", key=".both"),
        say(C, "happy", "아, 엑셀! 이제 VLOOKUP은 저한테 감정 없어요!", next=".out", recalls=["d1_eve"]),
        n("영화관을 나서자 초아가 후드 모자를 푹 눌러썼다.", key=".out"),
        say(C, "shy", "오늘 일은 회사에서 비밀이에요. 특히 소매 잡은 거요."),
        n("초아는 역까지 걷는 내내 내 소매 끝을 놓지 않았다. 비밀이라면서."),
    )


def evenings():
    # ── DAY 22: the mail she cannot write ────────────────────
    sc("r22_sera", "d22_home",
        n("퇴근 시간이 한참 지나도 세라는 자리에서 일어나지 않았다.", bg="office_night"),
        n("모니터에는 메일 작성 창. 받는 사람: 본사 전략팀장. 본문은 비어 있었다."),
        say(S, "neutral", "선배, 아직 안 가셨네요. ...저 때문이에요?"),
        c(o("“응. 세라 씨 때문.”", ".honest", a={S: 1}),
          o("“엑셀이 나를 안 놔줘서.”", ".excuse", d={S: 1})),
        say(S, "shy", "...그런 건 원래 좀 돌려서 말하는 거예요.", key=".honest", next=".mail"),
        say(S, "happy", "초아 씨 엑셀 병이 옮았네요.", key=".excuse", next=".mail"),
        say(S, "sad", "첫 문장을 열두 번 썼어요. ‘제안해 주셔서 감사합니다’까지는 되는데, 그다음이 안 돼요.",
            key=".mail", recalls=["d17_roof"]),
        say(S, "neutral", "‘가겠습니다’도 ‘못 가겠습니다’도, 쓰는 순간 진짜가 될 것 같아서요."),
        n("세라가 커서를 깜빡이게 둔 채 의자를 내 쪽으로 돌렸다."),
        say(S, "neutral", "선배는 이 팀 좋아요? 진짜로요?"),
        c(o("“요즘 들어 좋아졌어. 옆자리가 바뀐 뒤로.”", ".like", a={S: 2}, d={S: -1}),
          o("“월급날만 좋아.”", ".pay", a={S: -1}, gag=True)),
        say(S, "surprise", "...팀 개편하고 나서요?", key=".like"),
        say(S, "shy", "그럼 한 달밖에 안 됐잖아요. ...저도요. 저도 딱 한 달이에요.", next=".close"),
        say(S, "angry", "...진지하게 물어본 건데요.", key=".pay"),
        say(S, "neutral", "뭐, 월급날은 저도 좋아요. 그건 인정할게요.", next=".close"),
        n("세라는 메일 창을 닫지 않고, 최소화만 했다.", key=".close"),
        say(S, "neutral", "오늘은 여기까지요. 내일 또 열어 볼게요."),
        n("엘리베이터가 1층에 닿을 때까지 우리는 말이 없었다. 불편하지 않은 침묵이었다."),
        n("회사 앞 횡단보도. 신호를 기다리던 세라가 불쑥 말했다."),
        say(S, "neutral", "선배, 제가 본사 가면요. 선배 옆자리엔 누가 앉을까요?"),
        say(S, "sad", "...모르는 사람이 제 자리에서 선배 모니터 보는 거, 좀 싫을 것 같아요."),
        say(S, "shy", "방금 건 못 들은 걸로 해 주세요. 신호 바뀌었어요."),
    )

    # ── DAY 22: 초아 practises the open office ───────────────
    sc("r22_choa", "d22_home",
        n("퇴근 후, 텅 빈 회의실. 초아가 화이트보드 앞에 서 있었다.", bg="meeting_room"),
        say(C, "happy", "선배! 딱 십 분만요. 연습 좀 도와주세요."),
        say(C, "neutral", "칸막이 없는 사무실 연습이요. 표정 관리요."),
        n("초아는 화이트보드에 ‘실수했을 때 표정’이라고 썼다. 이번엔 지워지는 마커였다.",
          recalls=["d15_start"]),
        say(C, "sad", "이게 지금 제 얼굴이래요. 민 대리님이 ‘세상 무너진 얼굴’이래요."),
        n("초아가 세상 무너진 얼굴을 해 보였다. 정확한 묘사였다."),
        c(o("“괜찮은 척하는 얼굴을 해 봐.”", ".calm", a={C: 1}),
          o("나도 세상 무너진 얼굴을 해 보인다", ".copy", a={C: 2})),
        n("초아가 입꼬리를 올렸다. 눈은 여전히 울고 있었다.", key=".calm"),
        say(C, "sad", "...안 돼요. 이건 더 무서워요.", next=".tip"),
        say(C, "surprise", "푸핫! 선배 그 얼굴 뭐예요!", key=".copy"),
        say(C, "happy", "됐다. 이제 실수하면 선배 얼굴 떠올릴래요. 그럼 웃음 나요."),
        say(C, "neutral", "아, 이것도 연습해야 돼요. ‘칭찬받았을 때 표정’. 이건 제가 잘 못해요."),
        n("초아가 칭찬받은 얼굴을 해 보였다. 광대가 귀까지 올라갔다. 이건 연습이 필요 없어 보였다.",
          next=".tip"),
        say(C, "neutral", "선배는 실수하면 어떻게 해요? 표정이요.", key=".tip"),
        n("생각해 보니 나는 실수하면 일단 캔커피부터 땄다. 표정은 모르겠다."),
        say(C, "happy", "아, 그래서 선배 자리에 빈 캔이 많구나! 그거 다 실수예요?"),
        c(o("“반은 내 실수, 반은 초아 씨 실수.”", ".half", a={C: 1}, gag=True),
          o("“요즘은 줄었어. 초아 씨 덕분에.”", ".thanks", a={C: 2}, j={C: -3})),
        say(C, "angry", "선배!", key=".half"),
        say(C, "happy", "...근데 반이면 생각보다 적네요. 저 열심히 했네.", next=".out"),
        say(C, "surprise", "제 덕분이요? 제가 뭘 했다고요?", key=".thanks"),
        say(C, "shy", "...그 말 녹음할걸. 칸막이 없어지면 맨날 틀어 놓게요.", next=".out"),
        n("초아는 화이트보드를 지우고, 구석에 작은 토끼를 그렸다. 그건 지우지 않았다.", key=".out"),
        say(C, "neutral", "선배, 근데 진짜 궁금한 거 있어요. 칸막이 없어지면 선배는 뭐가 제일 달라질 것 같아요?"),
        c(o("“초아 씨가 고개 내미는 소리가 안 들리겠지.”", ".head", a={C: 1}),
          o("“낮잠 잘 데가 없어지겠지.”", ".nap", a={C: 1}, gag=True)),
        say(C, "sad", "아... 그 ‘쑥’ 소리요? 저 그거 좋아했는데. 선배 놀라는 거.", key=".head"),
        say(C, "happy", "그럼 이제 옆으로 쑥 갈게요. 소리 안 나게요. 더 놀라게요.", next=".bye"),
        say(C, "angry", "선배 낮잠 잤어요?! 칸막이 뒤에서?!", key=".nap"),
        say(C, "happy", "...저도 한 번 잤어요. 이건 우리 둘만의 비밀이에요.", next=".bye"),
        n("회의실 불을 끄고 나오는데, 초아가 화이트보드 쪽을 한 번 더 돌아봤다. 토끼를 확인하는 눈이었다.",
          key=".bye"),
    )

    # ── DAY 23: 세라 at the station ──────────────────────────
    sc("r23_sera", "d23_home",
        n("우리 동네 역. 개찰구를 나오자 낯익은 뒷모습이 보였다.", bg="street_night"),
        say(S, "surprise", "...선배? 이 동네 사세요?"),
        say(S, "neutral", "저는 한 정거장 더 가요. 오늘은 걷고 싶어서 일찍 내렸어요."),
        n("세라의 손에 편의점 봉투가 들려 있었다. 캔커피 두 개."),
        say(S, "shy", "하나는 제 거였는데... 선배 드릴게요. 우연이니까요."),
        c(o("“한 정거장, 같이 걸을까?”", ".walk", a={S: 2}, d={S: -1}),
          o("“고마워. 조심히 가.”", ".bye", d={S: 1})),
        say(S, "neutral", "네. 내일 봬요.", key=".bye"),
        n("세라는 몇 걸음 가다가 한 번 돌아봤다. 나는 아직 거기 서 있었다.", next="d23_home"),
        n("한 정거장은 생각보다 짧았다. 세라가 일부러 느리게 걸었는데도.", key=".walk"),
        say(S, "neutral", "오늘 초아 씨랑 같이 퇴근하셨죠. 사무실 나가는 거 봤어요."),
        say(S, "sad", "...물어보려던 건 아니에요. 그냥, 봤다고요."),
        c(o("“초아 씨는 후배야. 챙겨야 하는.”", ".kohai", a={S: 1}, j={C: 3}),
          o("“세라 씨가 물어봐 주면 좋겠는데.”", ".ask", a={S: 2})),
        say(S, "neutral", "알아요. 좋은 사수시잖아요.", key=".kohai"),
        say(S, "shy", "...그럼 저한테는 좋은 뭐예요? 아, 대답하지 마세요.", next=".end"),
        say(S, "surprise", "...제가 물어보면요?", key=".ask"),
        say(S, "shy", "그럼 질문 하나는 아껴 둘게요. 목요일까지만요.", next=".end"),
        n("세라네 골목 앞에서 우리는 캔커피를 부딪쳤다. 미지근했다. 그래도 좋았다.", key=".end"),
    )

    # ── DAY 23: 초아 calls from her station ──────────────────
    sc("r23_choa", "d23_home",
        n("개찰구를 나서는데 전화가 울렸다. 방금 내린 초아였다.", bg="street_night", hide=True,
          cg="cg_call_choa"),
        n("선배! 저 역 앞에서 붕어빵 샀는데 너무 많이 샀어요. 다섯 개요.", C),
        n("...한 정거장만 돌아와 주면 안 돼요? 식기 전에요.", C),
        c(o("반대편 열차를 탄다", ".go", a={C: 2}, d={S: 1}),
          o("“내일 회사에 가져와. 데워 먹자.”", ".tomorrow", a={C: 1})),
        n("...넹. 식으면 맛없는데.", C, key=".tomorrow"),
        n("내일 아침에 회사 전자레인지로 데울게요! 선배 거 두 개!", C),
        n("전화를 끊고 나서야 알았다. 다섯 개 중 두 개가 내 몫이라는 계산이 벌써 끝나 있었다.",
          cgclose=True, next="d23_home"),
        n("한 정거장을 되돌아갔다. 초아가 종이봉투를 흔들고 있었다.", key=".go", cgclose=True),
        say(C, "happy", "진짜 왔다! 팥이랑 슈크림, 반반이에요!"),
        say(C, "shy", "...사실 다섯 개 일부러 샀어요. 하나 남으면 핑계가 되잖아요."),
        say(C, "neutral", "저 선배한테 할 말 있어요. 근데 오늘은 진짜 안 할게요."),
        say(C, "shy", "대신 예고만 할게요. 이번 주 안에 해요. 선배가 먼저 안 하면, 제가 해요."),
        c(o("“내가 먼저 할지도 몰라.”", ".first", a={C: 2}),
          o("“예고편이 본편보다 길겠다.”", ".trailer", a={C: 1})),
        say(C, "surprise", "...네? 그게 무슨, 아니, 하지 마세요! 제 차례예요!", key=".first"),
        n("초아는 붕어빵으로 입을 막았다. 귀까지 빨갰다.", next=".end"),
        say(C, "angry", "예고편은 원래 짧고 강렬한 거예요!", key=".trailer"),
        say(C, "shy", "...본편은 더 강렬할 거예요. 각오하세요.", next=".end"),
        n("마지막 붕어빵은 반으로 갈라 나눠 먹었다. 슈크림이 식어 있었다. 달았다.", key=".end"),
        say(C, "neutral", "선배, 저 이 동네 한 달 살았는데요. 이 붕어빵 집 처음 알았어요."),
        say(C, "happy", "선배 오니까 알게 됐어요. 이상하죠. 선배 오면 맨날 뭐가 새로 보여요."),
        n("개찰구 앞에서 초아가 손을 흔들었다. 열차가 들어올 때까지, 흔드는 손이 멈추지 않았다."),
    )

    # ── DAY 24: what 세라 kept in her drawer ─────────────────
    sc("r24_sera", "d24_street",
        n("오후. 세라가 서랍 맨 아래 칸에서 두툼한 봉투를 꺼냈다.", bg="office_day"),
        say(S, "shy", "...이건 보지 마세요. 포스트잇 모음이에요."),
        n("봉투 틈으로 노란 종이 한 장이 삐져나왔다. ‘선배 — 회의 전에 넥타이 만지는 버릇’."),
        say(S, "surprise", "봤죠. 지금 봤죠."),
        say(S, "neutral", "업무상 메모예요. 옆자리 사람 버릇 파악은 업무예요."),
        c(o("“내 메모가 몇 장이나 돼?”", ".count", a={S: 1}),
          o("못 본 척 봉투를 닫아 준다", ".shut", a={S: 2}, d={S: -1})),
        say(S, "shy", "...세지 마세요. 열일곱 장이에요.", key=".count"),
        say(S, "happy", "슬라이드 17번이랑 숫자가 같네요. 우연이에요. 진짜로요.", next=".end",
            recalls=["d3_start"]),
        say(S, "surprise", "......", key=".shut"),
        say(S, "shy", "선배는 가끔 너무 다정해서 곤란해요.", next=".end"),
        n("봉투는 세라의 상자 맨 위, 제일 잘 보이는 자리에 들어갔다.", key=".end"),
        say(S, "neutral", "선배 상자는 제가 라벨 붙일게요. ‘창가에서 두 번째’라고요."),
        say(S, "shy", "칸막이 없어지면 그런 번호도 없어지겠죠. ...그래도 저는 기억할 거예요."),
        n("퇴근 무렵, 세라가 내 상자를 들어 보더니 고개를 저었다."),
        say(S, "neutral", "선배 상자가 제 상자보다 가벼워요. 한 달 동안 뭘 하신 거예요?"),
        say(S, "happy", "아, 알아요. 선배에 관한 포스트잇이 전부 제 상자에 들어 있어서 그래요."),
    )

    # ── DAY 24: one of 초아's seven dolls ────────────────────
    sc("r24_choa", "d24_street",
        n("오후. 초아가 인형 일곱 개를 책상 위에 일렬로 세웠다.", bg="office_day"),
        say(C, "sad", "상자 하나에 다 안 들어가요. 한 명은 입양 보내야 돼요."),
        say(C, "neutral", "선배가 골라 주세요. 월요일부터 일요일까지 있어요."),
        c(o("수요일 인형을 고른다. 오늘이니까", ".wed", a={C: 1}),
          o("일요일 인형을 고른다", ".sun", a={C: 2})),
        say(C, "happy", "수요일! 제일 바쁜 요일이에요. 선배랑 닮았어요.", key=".wed", next=".give"),
        say(C, "surprise", "일요일요? ...일요일은 제일 아끼는 앤데.", key=".sun"),
        say(C, "shy", "그래도 선배니까요. 다음 주 일요일까지 잘 데리고 있어요. 꼭이요.", next=".give"),
        n("손바닥만 한 곰 인형이 내 상자에 들어왔다. 목에 요일 리본이 묶여 있다.", key=".give"),
        say(C, "neutral", "이제 선배 상자에도 제 거 하나 있어요. 칸막이 없어져도요."),
        say(C, "shy", "곰돌이 이름은 선배가 지어 주세요. 아, 지금 말고요. 일요일에요."),
        n("초아는 남은 여섯 개를 상자에 넣으며 한 명씩 작별 인사를 시켰다. 곰돌이에게."),
        say(C, "sad", "월요일이는 울고 있대요. 화요일이도요. 수요일이는 원래 바빠서 괜찮대요."),
        say(C, "happy", "...알아요, 제가 다 지어낸 거. 그래도 선배가 웃었으니까 됐어요."),
    )


def friday():
    # ── DAY 26 evening: 세라 asks to drop the formal speech ──
    sc("r26_sera", "d26_home",
        n("역으로 가는 길. 오월인데 밤바람이 제법 찼다.", bg="street_night", outfit="세라:coat"),
        n("세라가 코트 깃을 여미다가, 가로등 아래서 걸음을 멈췄다."),
        say(S, "neutral", "선배. 하나 제안해도 돼요? 업무 외 제안이요."),
        say(S, "shy", "회사 밖에서는... 말 놓으면 안 돼요? 저도요."),
        say(S, "neutral", "한 달 내내, ‘세라 씨’랑 ‘-요’ 사이에 칸막이가 하나 더 있는 것 같았어요."),
        c(o("“좋아. 그럼 지금부터. 세라야.”", ".yes", a={S: 2}, hook="flag", arg="banmal_sera:1"),
          o("“내가 먼저 말하려고 했는데.”", ".late", a={S: 2}, hook="flag", arg="banmal_sera:2")),
        say(S, "surprise", "...세라야.", key=".yes"),
        n("세라가 내 말을 한 번 따라 하더니, 코트 소매로 입을 가렸다.", next=".first"),
        say(S, "angry", "그럼 말하지 그랬어요. 한 달이나 기다렸는데.", key=".late"),
        n("세라는 웃으면서 화를 냈다. 그런 표정도 할 줄 아는 사람이었다.", next=".first"),
        # From this line on she speaks to him as close people do.
        say(S, "shy", "이상하다. 반말 하나 했을 뿐인데 심장이 이렇게 뛰어.", key=".first"),
        say(S, "happy", "그럼 나도 해 볼게. ...선배, 잘 가. 내일 연락할게."),
        say(S, "shy", "아, 안 되겠다. 한 번만 더. 선배, 잘 가."),
        n("세 번째 ‘잘 가’까지 듣고 나서야 개찰구를 지났다. 세라는 역시 세 번 확인하는 사람이었다."),
        n("계단을 내려가다 돌아보니, 세라는 아직 개찰구 밖에 서 있었다."),
        say(S, "happy", "선배! 내일 주말이니까, 회사 밖이야. 그러니까 내일도 반말이야!"),
        n("주위 사람들이 돌아봤다. 세라는 그제야 얼굴을 가리고 뛰어갔다. 한세라답지 않게."),
    )

    # ── DAY 26 evening: 초아 practises speaking plainly ──────
    sc("r26_choa", "d26_home",
        n("퇴근길, 회사 앞 횡단보도. 초아가 신호를 기다리며 발끝으로 박자를 탔다.", bg="street_night",
          outfit="초아:coat"),
        say(C, "neutral", "선배, 포스트잇 봤죠? 일요일이요."),
        say(C, "shy", "근데 그 전에 하나만 미리 해도 돼요? 연습 삼아서요."),
        say(C, "happy", "말 놓는 거요! 선배는 원래 반말이니까, 저만 하면 돼요."),
        c(o("“그래. 놔 봐.”", ".yes", a={C: 2}, hook="flag", arg="banmal_choa:1"),
          o("“연습이면 세 번은 해야지.”", ".three", a={C: 2}, hook="flag", arg="banmal_choa:2")),
        say(C, "shy", "그, 그럼 해요. 아니, 할게. ...선배, 내일 뭐 해?", key=".yes"),
        say(C, "happy", "됐다! 했어! 나 방금 했어, 선배!", next=".after"),
        say(C, "surprise", "세 번이요? 그건 주임님 방식인데.", key=".three"),
        say(C, "shy", "알았어, 할게. 선배. 선배. ...선배, 배고파."),
        say(C, "happy", "세 번째는 진심이야. 떡볶이 먹고 가자!", next=".after"),
        n("신호가 바뀌었다. 초아가 먼저 뛰어가다 돌아서서 손을 흔들었다.", key=".after"),
        say(C, "happy", "내일 연락할게! 반말로!"),
        n("횡단보도 건너편에서 ‘반말로!’가 한 번 더 들렸다. 행인 몇 명이 돌아봤다."),
        n("지하철에 타자마자 메시지가 왔다.", hide=True, cg="cg_msg_choa"),
        n("선배 방금 나 반말한 거 봤지? 녹음했어야 했는데.", C),
        n("내일 아침에 제일 먼저 반말로 메시지 보낼 거야. 일곱 시에. 알람 맞춰 놔!", C),
        n("답장을 보내기도 전에 토끼 이모티콘이 세 개 더 왔다.", cgclose=True),
    )


def saturday():
    # ── DAY 27: 세라 sends her answer, then the view ─────────
    sc("r27_sera", "d27_eve",
        n("아침 8시. 세라의 메시지가 와 있었다.", hide=True, cg="cg_msg_sera", recalls=["r26_sera_first"]),
        n("선배, 일어났어? 나는 5시에 깼어.", S),
        n("내일 생각하니까 잠이 안 와서, 방 청소를 세 번 했어.", S),
        n("오늘 만날래? 내일 전에, 한 번 더.", S),
        n("...반말로 메시지 쓰는 거, 세 번 고쳐 쓴 거야. 티 나?", S),
        n("답장을 쓰는 손가락이 조금 빨라졌다.", cgclose=True),
        n("오후 두 시. 세라가 고른 곳은 처음 보는 동네의 작은 카페였다.", bg="cafe",
          outfit="세라:weekend"),
        say(S, "neutral", "회사 사람 마주칠 일 없는 데로 골랐어. 세 군데 비교해서."),
        n("세라 앞에 노트북이 열려 있었다. 본사에 보낼 메일. 이번엔 본문이 몇 줄 차 있었다."),
        say(S, "neutral", "다 썼어. 이제 보내기 버튼만 남았어."),
        say(S, "shy", "선배 옆에서 누르고 싶었어. 그래서 불렀어. 데이트 핑계 반, 진짜 이유 반."),
        c(o("“읽어 봐도 돼?”", ".read", a={S: 1}),
          o("“안 읽을게. 세라가 쓴 거면 맞아.”", ".trust", a={S: 2})),
        say(S, "neutral", "안 돼. 내일 말해 준다고 했잖아. 내 대답이랑 같은 거라고.", key=".read"),
        say(S, "happy", "대신 제목만. ‘제안에 대한 회신드립니다’. 재미없지?", next=".send"),
        say(S, "surprise", "......", key=".trust"),
        say(S, "shy", "그런 말은 본사 팀장님도 안 해 줬어.", next=".send"),
        n("세라가 숨을 한 번 들이쉬고, 클릭했다. ‘메일이 전송되었습니다.’", key=".send"),
        say(S, "sad", "...손 떨려. 봐."),
        n("테이블 아래에서 세라의 손을 잡았다. 떨림이 천천히 멎었다."),
        say(S, "shy", "이제 됐다. 나머지는 내일이야."),
        n("세라는 노트북을 덮고, 식은 라테를 단숨에 비웠다. 그러고는 한참 창밖을 봤다."),
        say(S, "neutral", "있잖아, 나 입사 첫 주에 본사 조직도를 출력해서 책상 서랍에 넣어 뒀었어."),
        say(S, "happy", "오늘 아침에 그거 버렸어. 서랍 정리하다가. 생각보다 아무렇지 않더라."),
        n("카페를 나와 한강까지 걸었다. 세라가 앞장섰는데, 이번엔 지도를 한 번도 보지 않았다.",
          bg="hangang_day"),
        say(S, "neutral", "회사 밖에서 선배랑 반말로 걷는 거, 아직 좀 신기해."),
        say(S, "happy", "반말로 걸으니까 보폭이 달라. 몰랐지? 나 원래 걸음 빨라."),
        n("자전거 한 대가 종을 울리며 지나갔다. 세라가 내 팔을 잡아 길 안쪽으로 당겼다."),
        say(S, "shy", "선배, 솔직히 말해 봐. 내가 본사 간다고 했으면 어떡했을 거야?"),
        c(o("“점심마다 본사 앞으로 갔겠지.”", ".lunch", a={S: 1}, hook="flag", arg="sera_if:1"),
          o("“붙잡았을 거야. 세 번.”", ".hold", a={S: 2}, hook="flag", arg="sera_if:2")),
        say(S, "surprise", "점심시간은 한 시간인데? 지하철만 사십 분이야.", key=".lunch"),
        say(S, "happy", "계산이 틀렸어, 선배. ...근데 진짜 왔을 것 같아서 그게 더 무서워.", next=".dusk"),
        say(S, "shy", "세 번이면 넘어갔을 거야. 아마 두 번째에서.", key=".hold"),
        say(S, "neutral", "...방금 건 메일에 안 썼어. 이건 선배한테만 하는 말이야.", next=".dusk"),
        n("강물이 금빛으로 바뀔 때까지 벤치에 앉아 있었다. 세라는 내 손등에 제 손을 가만히 얹었다.",
          key=".dusk"),
        say(S, "neutral", "한 달 전의 나한테 말해 주고 싶다. 옆자리 선배, 생각보다 괜찮은 사람이라고."),
        n("해 질 무렵. 세라가 가고 싶은 데가 하나 더 있다고 했다.", bg="street_night"),
        say(S, "neutral", "전망대. 입사하고 첫 달에 혼자 갔던 데야."),
        say(S, "sad", "그땐 저 많은 불빛 중에 내 자리는 어디쯤일까, 그 생각만 했어."),
        n("엘리베이터가 귀가 먹먹해질 만큼 올라갔다.", bg="nightview"),
        n("유리창 너머로 도시가 통째로 반짝였다. 저 어딘가에 우리 사무실도 있을 것이다.",
          cg="cg_sera_nightview"),
        say(S, "happy", "저기. 파란 간판 옆. 우리 층 불 아직 켜져 있다. 부장님인가 봐."),
        say(S, "neutral", "혼자 왔을 땐 몰랐는데, 이제 알 것 같아."),
        say(S, "shy", "내 자리는 불빛 어디쯤에 있는 게 아니라, 옆에 누가 있느냐로 정해지는 거더라."),
        c(o("“그 옆자리, 내가 계속 있어도 돼?”", ".stay", a={S: 2}, hook="flag", arg="sera_view:1"),
          o("“그 말, 메일에도 썼어?”", ".mail", a={S: 1}, hook="flag", arg="sera_view:2")),
        say(S, "shy", "...그건 내일 대답할 거야. 근데 힌트는 줄게.", key=".stay"),
        n("세라가 내 소매 끝을 살짝 쥐었다. 대답보다 먼저 도착한 힌트였다.", next=".down"),
        say(S, "happy", "비슷하게 썼어. 훨씬 재미없는 말로.", key=".mail"),
        say(S, "neutral", "‘현 부서에서 더 배우고 싶은 것이 있습니다.’ ...이것도 힌트야.", next=".down"),
        n("내려오는 엘리베이터에서 세라는 창밖을 한 번도 보지 않았다. 계속 나를 봤다.", key=".down",
          cgclose=True),
        n("전망대 아래 골목. 세라가 작은 국숫집 앞에서 멈췄다.", bg="street_night"),
        say(S, "neutral", "여기, 혼자 왔던 날 먹은 데야. 그날은 국물이 짜기만 했어."),
        n("잔치국수 두 그릇. 세라는 국물을 한 숟가락 떠 보고 웃었다."),
        say(S, "happy", "오늘은 안 짜. 이상하다. 레시피는 그대로일 텐데."),
        c(o("“같이 먹어서 그래.”", ".noodle_a", a={S: 1}),
          o("“사장님이 소금을 바꾸셨나 보다.”", ".noodle_b", a={S: 1})),
        say(S, "shy", "...그런 말 자꾸 하면, 내일 대답이 오늘 나와 버려.", key=".noodle_a", next=".bye"),
        say(S, "angry", "분위기 좀 맞춰 줘. ...아니다, 그런 게 선배지.", key=".noodle_b", next=".bye"),
        n("역 앞에서 헤어질 때, 세라가 내 코트 단추 하나를 괜히 만지작거렸다.", key=".bye"),
        say(S, "happy", "오늘 재밌었어. 이건 세 번 확인 안 해도 알아."),
        n("집에 와서 외투를 벗는데, 주머니에서 전망대 입장권 두 장이 나왔다. 세라가 언제 넣었는지 모르겠다.",
          bg="home_room"),
        n("뒷면에 작은 글씨가 있었다. ‘두 번째로 간 날. 첫 번째보다 백 배 좋았던 날.’"),
    )

    # ── DAY 27: 초아 picks a dress, then the park ────────────
    sc("r27_choa", "d27_eve",
        n("아침 7시. 초아의 메시지가 열 개 와 있었다.", hide=True, cg="cg_msg_choa", recalls=["r26_choa"]),
        n("선배!! 일어났어?? 나 안 잤어!!", C),
        n("내일 무슨 옷 입을지 정하느라. 일곱 벌 입어 봤어.", C),
        n("오늘 만나서 골라 주면 안 돼? 안 되면 그냥 만나!", C),
        n("웃음이 나왔다. 답장은 한 글자면 충분했다.", cgclose=True),
        n("정오. 옷 가게 앞. 초아가 쇼핑백 대신 휴대폰 사진첩을 내밀었다.", bg="street_day",
          outfit="초아:weekend"),
        say(C, "happy", "이게 어젯밤 일곱 벌이야. 1번부터 7번까지. 요일 인형이랑 색 맞춰 봤어.",
            recalls=["d24_start"]),
        say(C, "neutral", "선배가 딱 하나만 골라 줘. 내일 그거 입고 갈게."),
        c(o("“4번. 노란 원피스.”", ".yellow", a={C: 1}, hook="flag", arg="choa_dress:1"),
          o("“지금 입은 거.”", ".now", a={C: 2}, hook="flag", arg="choa_dress:2")),
        say(C, "surprise", "4번? 목요일 인형이랑 같은 색인데?", key=".yellow"),
        say(C, "happy", "역시 선배. 목요일은 고백한 요일이잖아. 완벽해.", next=".park"),
        say(C, "surprise", "지금 거? 이거 그냥 동네 후드티인데?", key=".now"),
        say(C, "shy", "...선배가 그러면 나 내일도 이거 입는다? 진짜 입는다?", next=".park"),
        n("오후. 놀이공원. 초아는 입구에서부터 지도를 거꾸로 든 채 뛰었다.", key=".park", bg="park"),
        say(C, "happy", "회전목마부터! 그다음 바이킹! 그다음 또 회전목마!"),
        n("회전목마가 돌기 시작하자, 초아가 옆 말 위에서 손을 뻗었다.", cg="cg_choa_carousel"),
        say(C, "happy", "선배! 손! 이건 손 잡고 타는 거야!"),
        n("말들이 오르내릴 때마다 맞잡은 팔이 늘어났다 줄어들었다. 초아는 한 바퀴 내내 웃었다."),
        n("바이킹은 초아의 계획보다 훨씬 높이 올라갔다. 초아는 내려오는 내내 내 이름을 불렀다. 성까지 붙여서.",
          cgclose=True),
        say(C, "sad", "...다리 풀렸어. 선배, 나 오 분만 벤치."),
        say(C, "happy", "근데 또 탈래! 무서운데 재밌어. 선배랑 타면 무서운 게 재밌는 거 돼."),
        n("벤치 옆 인형뽑기 기계 앞에서 초아가 걸음을 멈췄다. 유리 안에 토끼 인형이 가득했다."),
        say(C, "happy", "선배, 이거 해 봐! 나 여기서 천 원씩 넣다가 삼만 원 쓴 적 있어."),
        say(C, "neutral", "토끼는 귀를 노려야 돼. 몸통을 잡으면 무조건 떨어져. 이건 과학이야."),
        c(o("초아 말대로 귀를 노린다", ".ear", a={C: 1}, hook="flag", arg="choa_claw:1"),
          o("“과학은 모르겠고, 감으로 간다.”", ".gut", a={C: 1}, hook="flag", arg="choa_claw:2")),
        n("집게가 토끼 귀에 걸렸다. 흔들, 흔들. 그리고 출구로 툭 떨어졌다.", key=".ear"),
        say(C, "surprise", "...됐다! 됐어! 선배 천재야! 내 과학이 맞았어!"),
        say(C, "shy", "이 토끼는 내가 키울게. 오늘을 생일로 해 줄 거야. 내일 사무실에도 데려갈래.",
            next=".line"),
        n("집게는 토끼 몸통을 꽉 잡았다가, 출구 바로 위에서 놓쳤다.", key=".gut"),
        say(C, "angry", "거봐! 과학을 무시하니까!"),
        say(C, "happy", "...괜찮아. 떨어지는 순간 선배 표정이 인형보다 귀여웠어. 그거면 됐어.", next=".line"),
        n("해가 지고, 관람차 앞에 줄을 섰다.", key=".line"),
        say(C, "neutral", "선배, 관람차 꼭대기에서 하는 말은 무조건 진짜래. 인터넷에서 봤어."),
        say(C, "shy", "그러니까 나 거기서 할 말 있어. 일요일 거 말고, 다른 거."),
        n("문이 닫히고, 천천히 땅이 멀어졌다. 창밖으로 도시의 불이 하나씩 켜졌다.", bg="nightview"),
        say(C, "sad", "...선배. 나 사실 첫날 엄청 무서웠어."),
        say(C, "neutral", "엑셀 앞에서 울 뻔했을 때, 이 회사 잘못 왔다고 생각했거든.", recalls=["d1_eve"]),
        say(C, "shy", "근데 한 달 동안, 칸막이 위로 고개를 내밀면 선배가 거기 있었어. 매번."),
        n("관람차가 꼭대기에 닿았다. 초아가 숨을 크게 들이쉬었다."),
        say(C, "shy", "선배, 나 오늘 진짜 재밌었어. ...이게 꼭대기 말이야. 시시하지?"),
        c(o("“하나도 안 시시해.”", ".top", a={C: 2}),
          o("“꼭대기니까 나도 하나. 오늘 제일 예뻤어.”", ".pretty", a={C: 3}, j={C: -5})),
        say(C, "happy", "다행이다. 사실 세 개 준비했는데 두 개는 까먹었어.", key=".top", next=".down"),
        say(C, "surprise", "......", key=".pretty"),
        say(C, "shy", "반칙. 꼭대기에서 그러는 거 완전 반칙이야. 진짜로 들었잖아.", next=".down"),
        n("관람차가 땅에 닿을 때까지 초아는 내 어깨에 머리를 기대고 있었다.", key=".down"),
        n("놀이공원 정문 앞 포장마차. 초아가 떡볶이 1인분을 시키고 포크를 두 개 받았다.", bg="park"),
        say(C, "neutral", "1인분 시키고 둘이 먹는 게 제일 맛있어. 모자라야 맛있는 거야."),
        say(C, "shy", "...이거 엄마가 아빠랑 데이트할 때 했던 거래. 엄마가 알려 줬어."),
        c(o("“어머님 말씀은 다 맞네.”", ".mom_a", a={C: 1}),
          o("“그럼 한 접시 더 시켜서 두 배로 맛있게 먹자.”", ".mom_b", a={C: 1}, gag=True)),
        say(C, "happy", "그치? 엄마는 틀린 적 없어. 회사 사람한테 빠지지 말라는 것만 빼고.", key=".mom_a",
            next=".bye"),
        say(C, "angry", "그러면 모자라지가 않잖아! 선배는 낭만을 몰라!", key=".mom_b", next=".bye"),
        n("마지막 떡 하나를 두고 포크 두 개가 부딪쳤다. 초아가 이겼다. 일부러 진 거다.", key=".bye"),
        say(C, "happy", "내일 사무실에서 봐, 선배. 도망 금지. 오늘부터 쭉 금지!"),
        n("집에 도착하자마자 사진이 쏟아졌다. 회전목마, 바이킹, 떡볶이, 그리고 흔들린 관람차 창문.",
          bg="home_room", hide=True, cg="cg_msg_choa"),
        n("제일 잘 나온 거 골라 봐! 배경화면 할 거야!", C),
        n("...아 근데 다 선배가 눈 감았어. 이것도 귀엽다. 다 할래.", C),
        n("결국 초아의 배경화면은 사흘마다 바뀌기로 했다. 초아가 정한 규칙이다.", cgclose=True),
    )

    # ── DAY 27 after "not yet": a Saturday kept for work ─────
    sc("r27_apart", "d27_eve",
        n("토요일 아침. 팀 단톡방이 울렸다.", recalls=["d25_work"]),
        say(K, None, "[단톡] 내일 칸막이 마지막 날! 짐 못 챙긴 사람은 일요일 오후에 와. 문 열어 둔다."),
        n("[초아] 넹! 저 인형 가지러 갈게요! 일곱 명 다요!"),
        n("[세라] 저도 들를게요. 서류가 조금 남았어요."),
        n("목요일 옥상에서 접어 둔 마음이, 알림 소리에 잠깐 펴졌다가 다시 접혔다."),
        n("지금은 일이 먼저라고 했다. 그 말을 지키는 데도 생각보다 힘이 들었다."),
        c(o("그래도 주말이다. 누구든 만나서 머리를 식힌다", "d27_date"),
          o("혼자 한강에 나가 다음 달 기획안을 메모한다", ".plan", a={S: 1})),
        n("한강 벤치에서 칸막이 없는 사무실의 좌석표를 그려 봤다.", key=".plan", bg="hangang"),
        n("세 자리를 어디에 둘지 오래 고민했다. 답은 월요일의 제비뽑기가 정할 것이다."),
        n("해가 질 무렵 집으로 돌아왔다. 휴대폰은 조용했다.", bg="home_night"),
    )


def last_sunday_turns():
    """DAY 28, just before the doors open: the heroine he did not choose settles her own feelings, so a
    confession decides whose ending it can be."""
    def her_message(key, who, lines, picks, then):
        slug = "sera" if who == S else "choa"
        return [
            n(lines[0], key=key, hide=True, cg=f"cg_msg_{slug}"),
            *[n(t, who) for t in lines[1:]],
            c(*[o(p, then, a={who: -30}) for p in picks]),
        ]

    scene("r28_turns", None,
        n(None, key=".r1", flag=("route", 1, 1), ok=".r1c", fail=".r2"),
        n(None, key=".r1c", aff=(C, 76), ok=".r1_choa", fail="d28_door"),
        her_message(".r1_choa", C, [
            "휴대폰이 울렸다. 초아였다.",
            "선배, 오늘 주임님이랑 만나죠? 다 티 나요. 두 분 다.",
            "저 괜찮아요. 진짜로요. ...어제 조금 울었는데, 이제 괜찮아요.",
            "월요일부터는 그냥 좋은 후배 할게요. 세상에서 제일 좋은 후배요.",
        ], ["“고마워, 초아 씨. 그리고 미안해.”", "“초아 씨는 최고의 후배야. 앞으로도.”"], "d28_door"),
        n(None, key=".r2", flag=("route", 2, 2), ok=".r2s", fail=".r3"),
        n(None, key=".r2s", aff=(S, 76), ok=".r2_sera", fail="d28_door"),
        her_message(".r2_sera", S, [
            "휴대폰이 울렸다. 세라였다.",
            "선배, 오늘 초아 씨 만나시죠. 어제 초아 씨 얼굴 보고 알았어요.",
            "저 본사에 답장 보냈어요. 가기로 했어요.",
            "여기서 많이 배워서, 이제 갈 수 있게 됐어요. 그건 선배 덕분이에요.",
            "초아 씨 울리지 마세요. 그건 제가 용서 못 해요.",
        ], ["“응원할게, 세라 씨. 진심으로.”", "“고마웠어. 본사에서도 세 번씩 확인해.”"], "d28_door"),
        n(None, key=".r3", flag=("route", 3, 3), ok=".r3s", fail="d28_door"),
        n(None, key=".r3s", aff=(S, 76), ok=".r3_sera", fail=".r3c"),
        her_message(".r3_sera", S, [
            "휴대폰이 울렸다. 세라였다.",
            "선배, 오늘 사무실 오세요? 저 서류 가지러 가요.",
            "목요일 밤에 옥상에 계셨죠. 무슨 생각 하셨는지는 안 물어볼게요.",
            "저도 제 일은 제가 먼저 정했어요. 월요일에 말씀드릴게요.",
        ], ["“응. 월요일에 제대로 들을게.”", "“세라 씨가 정한 거면 맞을 거야.”"], ".r3c"),
        n(None, key=".r3c", aff=(C, 76), ok=".r3_choa", fail="d28_door"),
        her_message(".r3_choa", C, [
            "이번엔 초아에게서 메시지가 왔다.",
            "선배! 오늘 사무실 가요? 저 인형 가지러요!",
            "...목요일 밤에 옥상 불 켜져 있었대요. 선배였죠?",
            "아무것도 안 물어볼게요. 대신 월요일에 짜장면 사 주세요. 팀 전체로요!",
        ], ["“짜장면은 내가 살게. 탕수육도.”", "“그래. 다 같이 먹자.”"], "d28_door"),
        named=True,
    )


def hub(key, flag, own, apart=None):
    """A night scene that plays her own version when the month leans (or the route goes) her way; on the
    other path her night is the one of her stage (apart=None) or a scene of its own."""
    other = apart or ("night_sera_msg" if key.startswith("night_sera") else "night_choa_msg")
    scene(key, None, n(None, flag=(flag, own, own), ok=f"{key}_mine", fail=other), named=True)


def plain_night(key, who, *entries, kind="msg"):
    """A night on the phone that ends without 초아's question about 세라."""
    entries = flat(entries)
    first = entries[0]
    first.fields.setdefault("background", "home_room")
    first.fields["hideCharacter"] = True
    first.fields["cgKey"] = f"cg_{kind}_{'sera' if who == S else 'choa'}"
    scene(key, None, *entries, n(None, key=".close", cgclose=True), n(None, key=".end", hook="night"),
          named=True)


def lean_nights():
    # DAY 21-24: the nights of the week that leans towards one of them; the other keeps to work.
    hub("night_sera_d21", "lean", 1)
    night_scene("night_sera_d21_mine", S,
        m(S, "선배, 오늘 고마웠어요. 한강 라면, 생각보다 맛있었죠.", recalls=["r21_sera_walk"]),
        m(S, "집에 와서 표를 다시 열어 봤어요. 세 번째 칸이요."),
        m(S, "한 줄이 두 줄이 됐어요. 뭐라고 썼는지는 비밀이에요."),
        c(o("“두 줄이면 많이 늘었네.”", ".a", a={S: 1}),
          o("“내일 회사에서 몰래 보여 줘.”", ".b", a={S: 1}, d={S: 1})),
        m(S, "네. 하루에 한 줄씩 늘면, 일요일엔 일곱 줄이에요.", key=".a", next=".close"),
        m(S, "회사에서는 안 돼요. 옆자리에서 보면 반칙이에요.", key=".b", next=".close"),
    )
    hub("night_choa_d21", "lean", 2)
    night_scene("night_choa_d21_mine", C,
        n("초아에게서 전화가 왔다. 받자마자 속삭이는 목소리가 들렸다.", recalls=["r21_choa_inside"]),
        m(C, "선배... 저 지금 불 다 켜 놓고 누워 있어요."),
        m(C, "일곱 번째 방 문이 자꾸 생각나요. 우리 집엔 방이 두 개밖에 없는데도요."),
        m(C, "전화 끊으면 무서울 것 같아요. 오 분만 더요."),
        c(o("“오 분 말고 잠들 때까지.”", ".a", a={C: 2}, j={C: -3}),
          o("“방이 두 개면 일곱 번째 방은 없잖아.”", ".b", a={C: 1}, gag=True)),
        m(C, "...그럼 저 지금부터 눈 감을게요. 선배 목소리만 들을래요.", key=".a"),
        n("오 분도 안 돼 새근거리는 숨소리가 들렸다. 전화는 끊지 않았다.", next=".close"),
        m(C, "논리로 이기려고 하지 마세요! 무서운 건 무서운 거예요!", key=".b"),
        m(C, "...근데 웃겨서 덜 무서워졌어요. 잘 자요, 선배.", next=".close"),
        kind="call",
    )
    hub("night_sera_d22", "lean", 1)
    night_scene("night_sera_d22_mine", S,
        m(S, "선배, 메일 창 아직 열려 있어요. 최소화해 둔 채로요.", recalls=["r22_sera_close"]),
        m(S, "작업 표시줄에 ‘본사 전략팀장님께’가 계속 떠 있어서, 노트북을 못 덮겠어요."),
        m(S, "...이러다 밤새겠어요. 선배가 덮으라고 해 주세요."),
        c(o("“덮어. 내일 같이 보자.”", ".a", a={S: 2}),
          o("“보낼 준비가 되면 덮지 않아도 돼.”", ".b", a={S: 1})),
        m(S, "덮었어요. 선배 말 들은 거예요. 잘 자요.", key=".a", next=".close"),
        m(S, "...그 말 때문에 더 못 덮겠잖아요. 그래도 고마워요.", key=".b", next=".close"),
    )
    hub("night_choa_d22", "lean", 2)
    night_scene("night_choa_d22_mine", C,
        m(C, "선배! 화이트보드 토끼 봤어요? 안 지웠어요!", recalls=["r22_choa_out"]),
        m(C, "내일 청소 아주머니가 지우시면 어떡하죠? 사진 찍어 둘걸."),
        m(C, "...아, 그리고 오늘 연습 고마웠어요. 세상 무너진 얼굴, 이제 안 할게요."),
        c(o("“토끼는 내가 내일 아침에 찍어 둘게.”", ".a", a={C: 2}),
          o("“세상 무너진 얼굴도 귀여웠어.”", ".b", a={C: 1}, j={C: 2})),
        m(C, "진짜요? 그럼 저 내일 일찍 안 가도 되겠다! 아니, 일찍 갈래요.", key=".a", next=".close"),
        m(C, "그건 칭찬 아니에요! ...칭찬으로 들을게요.", key=".b", next=".close"),
    )
    hub("night_sera_d23", "lean", 1)
    night_scene("night_sera_d23_mine", S,
        m(S, "선배, 캔커피 다 드셨어요? 미지근했죠.", recalls=["r23_sera"]),
        m(S, "우연이라고 한 거, 반만 우연이에요. 역 앞에서 십 분 기다렸어요."),
        m(S, "...이런 건 말 안 하는 게 나았을까요."),
        c(o("“말해 줘서 좋아.”", ".a", a={S: 2}),
          o("“다음엔 내가 기다릴게.”", ".b", a={S: 2}, d={S: -1})),
        m(S, "그럼 나머지 반도 말할게요. 일부러 일찍 내린 거예요.", key=".a", next=".close"),
        m(S, "...십 분은 길어요. 오 분만 기다리세요.", key=".b", next=".close"),
        kind="call",
    )
    hub("night_choa_d24", "lean", 2)
    plain_night("night_choa_d24_mine", C,
        m(C, "선배, 곰돌이 잘 있어요? 밥은 안 줘도 돼요.", recalls=["r24_choa_give"]),
        m(C, "남은 여섯 명이 오늘 밤 좀 허전해하는 것 같아요."),
        m(C, "...사실 제가 허전해요. 인형 말고 다른 게요."),
        c(o("“곰은 잘 있어. 내 책상에 앉혀 뒀어.”", ".a", a={C: 1}),
          o("“나도 좀 허전하네.”", ".b", a={C: 2}, j={C: -3})),
        m(C, "책상에요? 그럼 내일부터 선배 자리 보면 곰돌이도 보이겠다!", key=".a", next=".close"),
        m(C, "...선배도요? 그럼 우리 둘 다 허전한 거네요. 내일 봐요. 꼭이요.", key=".b", next=".close"),
    )


def route_nights():
    # DAY 25 after calling both of them to the rooftop.
    night_scene("night_sera_d25_both", S,
        m(S, "선배. 아까 일은... 아직 정리가 안 돼요.", recalls=["d25_both"]),
        m(S, "초아 씨도 저도, 선배가 고르다 마는 메뉴가 아니에요."),
        m(S, "내일은 업무 얘기만 해요. 그게 서로 편할 것 같아요."),
        c(o("“미안해. 설명할 기회를 줘.”", ".a", d={S: 1}),
          o("“둘 다 진심이었어.”", ".b", a={S: -2}, d={S: 1})),
        m(S, "설명은... 지금은 못 듣겠어요. 안녕히 주무세요.", key=".a", next=".close"),
        m(S, "그러니까 더 싫은 거예요. 진심이 두 개라는 게.", key=".b", next=".close"),
    )
    night_scene("night_choa_d25_both", C,
        m(C, "...선배. 저 집에 와서 좀 울었어요.", recalls=["d25_both"]),
        m(C, "주임님이랑 나란히 불려 나간 거, 오래 못 잊을 것 같아요."),
        m(C, "내일은 선배 얼굴 잘 못 볼 것 같아요. 미리 말해 두는 거예요."),
        c(o("“미안해, 초아 씨.”", ".a", j={C: 3}),
          o("“내일 얘기하자. 제대로.”", ".b", a={C: -1})),
        m(C, "...사과받으려고 보낸 거 아니에요. 잘 자요.", key=".a", next=".close"),
        m(C, "제대로요? ...제대로 된 게 하나라도 있었어요?", key=".b", next=".close"),
    )
    # DAY 26: her call after the evening they dropped the formal speech, or a colleague's message.
    hub("night_sera_d26", "route", 1, "night_sera_d26_apart")
    night_scene("night_sera_d26_mine", S,
        n("세라에게서 전화가 왔다. 받자마자 조용한 숨소리가 먼저 들렸다.", recalls=["r26_sera_first"]),
        m(S, "...선배. 나야."),
        m(S, "전화로 반말하니까 더 이상해. 얼굴이 안 보여서 그런가."),
        m(S, "방금 본사 메일 다시 열어 봤어. 이번엔 첫 문장 다음까지 썼어."),
        m(S, "뭐라고 썼는지는 일요일에 말할게. 그게 내 대답이랑 같은 거라서."),
        c(o("“기다릴게. 잘 자, 세라야.”", ".a", a={S: 1}),
          o("“힌트만 줘.”", ".b", a={S: 1}, d={S: 1})),
        m(S, "응. 잘 자. ...한 번 더. 잘 자.", key=".a", next=".close"),
        m(S, "힌트는 없어. 대신 내일 만나 주면 생각해 볼게.", key=".b", next=".close"),
        kind="call",
    )
    night_scene("night_sera_d26_apart", S,
        m(S, "선배, 늦게 죄송해요. 칸막이 없는 사무실이요."),
        m(S, "선배는 어디 앉고 싶으세요? 저는 콘센트 가까운 자리요."),
        m(S, "노트북 배터리가 한 시간밖에 안 가거든요. 낭만 없죠."),
        c(o("“나도 콘센트파야.”", ".a", a={S: 1}),
          o("“세라 씨 본사 가면 자리 고민도 필요 없잖아.”", ".b", d={S: 1})),
        m(S, "그럼 월요일 8시 반이에요. 콘센트 자리는 경쟁이 치열하니까요.", key=".a", next=".close"),
        m(S, "...본사 얘기는 일요일 지나고 할게요. 안녕히 주무세요.", key=".b", next=".close"),
    )
    hub("night_choa_d26", "route", 2, "night_choa_d26_apart")
    night_scene("night_choa_d26_mine", C,
        n("초아에게서 전화가 왔다. 신호음이 한 번 가기도 전에.", recalls=["r26_choa"]),
        m(C, "선배! 나야! 반말 첫날 밤 보고!"),
        m(C, "엄마랑 통화하다가 엄마한테 ‘선배’라고 할 뻔했어."),
        m(C, "...그만큼 선배 생각을 많이 한다는 거야. 아, 말해 버렸다."),
        c(o("“나도 초아 생각 많이 했어.”", ".a", a={C: 2}),
          o("“어머님이 놀라셨겠다.”", ".b", a={C: 1})),
        m(C, "...반칙. 반말로 들으니까 더 반칙이야. 끊을게. 아니, 안 끊을래.", key=".a", next=".close"),
        m(C, "엄마가 ‘선배가 누구냐’고 물어봤어. 일요일 지나면 말해 준다고 했어!", key=".b", next=".close"),
        kind="call",
    )
    night_scene("night_choa_d26_apart", C,
        m(C, "선배! 월요일부터 자리 배치 제비뽑기래요!"),
        m(C, "주임님은 콘센트 자리 노리신대요. 저는 창가요!"),
        m(C, "...창가 뽑으면 햇빛 때문에 모니터가 안 보이겠지만요. 그래도 창가요."),
        c(o("“제비뽑기 조작은 안 된다.”", ".a", a={C: 1}),
          o("“초아 씨 옆자리는 시끄러워서 곤란한데.”", ".b", a={C: -1}, j={C: 2}, gag=True)),
        m(C, "조작 아니고 기도예요! 기도는 공정해요!", key=".a", next=".close"),
        m(C, "너무해요! 월요일에 제일 큰 목소리로 인사할 거예요.", key=".b", next=".close"),
    )
    # DAY 27: the night before her answer, after the day they spent together.
    night_scene("night_sera_d27_mine", S,
        m(S, "선배. 아직 안 자지?", recalls=["r27_sera_send"]),
        m(S, "전망대에서 찍은 사진, 벌써 세 번 봤어. 네 번째는 참는 중이야."),
        m(S, "국숫집 사장님이 우리 나갈 때 ‘또 와요’ 했잖아. 혼자 갔을 땐 그 말 안 했어."),
        m(S, "오늘 하루를 엑셀로 정리하면 칸이 모자랄 거야. 그래서 안 하기로 했어."),
        m(S, "대신 하나만 적어 뒀어. ‘반말 이틀째. 아직 안 익숙함. 좋음.’"),
        m(S, "내일 사무실에서 만나. 나 조금 늦게 갈게. 준비할 게 있어."),
        c(o("“무슨 준비?”", ".a", a={S: 1}),
          o("“늦으면 벌금이다.”", ".b", a={S: 1})),
        m(S, "비밀. 세 번 확인한 비밀이야. 잘 자, 선배.", key=".a", next=".close"),
        m(S, "벌금은 캔커피 하나. 미리 서랍에 넣어 둘게. 잘 자.", key=".b", next=".close"),
        kind="call",
    )
    night_scene("night_choa_d27_mine", C,
        m(C, "선배! 오늘 관람차 최고였어!", recalls=["r27_choa_park"]),
        m(C, "사진 정리하다가 잠 다 깼어. 백이십 장이야. 반은 선배 뒤통수야."),
        m(C, "엄마한테 관람차 사진 보냈더니 ‘이 뒤통수가 선배냐’고 물어봤어. 엄마 눈썰미 무서워."),
        m(C, "떡볶이 1인분 얘기도 했어. 엄마가 웃더니 ‘그 사람 괜찮네’ 그랬어. 한 번에!"),
        m(C, "우리 엄마 한 번에 괜찮다고 한 사람 처음이야. 아빠도 세 번 만에 들었대."),
        m(C, "내일 사무실에서 만나는 거 맞지? 도망 금지!"),
        c(o("“도망 안 가. 약속.”", ".a", a={C: 1}),
          o("“뒤통수 말고 앞모습도 찍어 줘.”", ".b", a={C: 1})),
        m(C, "약속이다! 새끼손가락 사진 찍어서 보낼게!", key=".a", next=".close"),
        m(C, "앞모습은 내일 실물로 볼 거야. 잘 자, 선배!", key=".b", next=".close"),
        kind="call",
    )


def routes():
    sunday()
    evenings()
    friday()
    saturday()
    last_sunday_turns()
    lean_nights()
    route_nights()
    route_days()
