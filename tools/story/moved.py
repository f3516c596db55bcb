# Node keys earlier versions of the story had: a save made at one resumes where its part now begins.
from dsl import moved


GONE = {
    "d21_start": ["d21_wait", "d21_work", "d21_10"],
    "d22_start": ["d22_39", "d22_40"],
    "d23_start": ["d23_46", "d23_47"],
    "d24_start": ["d24_10", "d24_11", "d24_14", "d24_19", "d24_20"],
    "d25_start": ["d25_06", "d25_08", "d25_09", "d25_10", "d25_12", "d25_19", "d25_23", "d25_25", "d25_26", "d25_27", "d25_29", "d25_43", "d25_45", "d25_47", "d25_50"],
    "d26_start": ["d26_20", "d26_22", "d26_29", "d26_33", "d26_36", "d26_43", "d26_50", "d26_56", "d26_57", "d26_65", "d26_66", "d26_69", "d26_73", "d26_74", "d26_77", "d26_80", "d26_81", "d26_85", "d26_89"],
    "d27_start": ["d27_sera", "d27_05", "d27_07", "d27_08", "d27_choa", "d27_12", "d27_13", "d27_14", "d27_15", "d27_17", "d27_20", "d27_21"],
    "ending_true_sera": ["ending_true_sera_07", "ending_true_sera_09", "ending_true_sera_11", "ending_true_sera_14", "ending_true_sera_16", "ending_true_sera_17"],
    "ending_true_choa": ["ending_true_choa_02", "ending_true_choa_04", "ending_true_choa_06", "ending_true_choa_14", "ending_true_choa_16", "ending_true_choa_17"],
    "ending_good_sera": ["ending_good_sera_03", "ending_good_sera_04", "ending_good_sera_05"],
    "ending_good_choa": ["ending_good_choa_04", "ending_good_choa_05"],
    "ending_normal": ["ending_normal_01", "ending_normal_02"],
}


def moved_nodes():
    for to, keys in GONE.items():
        for key in keys:
            moved(key, to)
