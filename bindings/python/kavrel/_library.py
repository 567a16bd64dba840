"""Finding the shared library and declaring its functions for ctypes."""
import ctypes
import ctypes.util
import os
import sys
from pathlib import Path

_WINDOWS = sys.platform == "win32"
_NAMES = ["kavrel.dll"] if _WINDOWS else ["libkavrel.so"]


def _candidates():
    # The environment first, then beside this module, then where the system
    # installs libraries.
    explicit = os.environ.get("KAVREL_LIBRARY")
    if explicit:
        yield explicit
    here = Path(__file__).resolve().parent
    for name in _NAMES:
        yield str(here / name)
    found = ctypes.util.find_library("kavrel")
    if found:
        yield found
    yield from _NAMES


def _load():
    loader = ctypes.WinDLL if _WINDOWS else ctypes.CDLL
    tried = []
    for candidate in _candidates():
        if os.sep in candidate and not os.path.exists(candidate):
            tried.append(candidate)
            continue
        try:
            return loader(candidate)
        except OSError as error:
            tried.append(f"{candidate} ({error})")
    raise OSError("kavrel: shared library not found; set KAVREL_LIBRARY. Tried: " + ", ".join(tried))


lib = _load()

H = ctypes.c_void_p  # a handle
P = ctypes.c_void_p  # a pointer the caller passes with ctypes.byref or a buffer
I = ctypes.c_int
D = ctypes.c_double

# name: (result, argument types); None as the result for the Destroy functions.
_SIGNATURES = {
    "KVResultText": (ctypes.c_char_p, [I]),
    "KVConfig_SetInt": (I, [I, I]),
    "KVConfig_SetBool": (I, [I, I]),
    "KVConfig_SetDouble": (I, [I, D]),
    "KVConfig_GetInt": (I, [I, P]),
    "KVConfig_GetBool": (I, [I, P]),
    "KVConfig_GetDouble": (I, [I, P]),
    "KVPath_Create": (I, [P]),
    "KVPath_Destroy": (None, [H]),
    "KVPath_IsEmpty": (I, [H, P]),
    "KVPath_GetOuterRect": (I, [H, P, I, D]),
    "KVPath_SelectAll": (I, [H, I]),
    "KVPath_PutInGroup": (I, [H]),
    "KVPath_Ungroup": (I, [H]),
    "KVPath_CopyAll": (I, [H, H]),
    "KVPath_CopyParts": (I, [H, H, I]),
    "KVPath_Move": (I, [H, D, D]),
    "KVPath_Combine": (I, [H, I, I]),
    "KVPath_HReverse": (I, [H]),
    "KVPath_VReverse": (I, [H]),
    "KVPathToTableSize": (I, [H, I, P]),
    "KVPathToTable": (I, [H, I, P, I]),
    "KVTableToPath": (I, [H, P, I]),
    "KVPathToTagSize": (I, [H, I, P]),
    "KVPathToTag": (I, [H, I, P, I]),
    "KVTagToPath": (I, [H, P, I]),
    "KVPathToAISize": (I, [H, I, P]),
    "KVPathToAI": (I, [H, I, P, I]),
    "KVAIToPath": (I, [H, P, I]),
    "KVPath_SetPageRect": (I, [H, P]),
    "KVPath_GetPageRect": (I, [H, P]),
    "KVPath_AddCurve": (I, [H, P, I, I]),
    "KVPath_BeginGroup": (I, [H, I]),
    "KVPath_EndGroup": (I, [H]),
    "KVPath_CountCurves": (I, [H, I, P]),
    "KVPath_GetCurve": (I, [H, I, I, P]),
    "KVPath_GetKnots": (I, [H, I, I, P, I]),
    "KVPath_CountGroups": (I, [H, P]),
    "KVPath_GetGroup": (I, [H, I, P]),
    "KVPath_GetBounds": (I, [H, I, D, P]),
    "KVPath_GetControlBounds": (I, [H, I, P]),
    "KVPath_Transform": (I, [H, I, D, D, D, D, D, D]),
    "KVPath_GetLength": (I, [H, I, I, D, P]),
    "KVPath_GetPointAtLength": (I, [H, I, I, D, D, P, P]),
    "KVPath_FindNearest": (I, [H, I, D, D, D, P]),
    "KVPath_SplitSegment": (I, [H, I, I, I, D, P]),
    "KVGraph_Create": (I, [P]),
    "KVGraph_Destroy": (None, [H]),
    "KVGraph_SetViewRect": (I, [H, P]),
    "KVGraph_SetBoundRect": (I, [H, P]),
    "KVGraph_SetDrawMode": (I, [H, I]),
    "KVGraph_GetDrawMode": (I, [H, P]),
    "KVGraph_SetViewDC": (I, [H, H]),
    "KVGraph_SetColor": (I, [H, ctypes.c_uint32]),
    "KVGraph_SetInvertColor": (I, [H, ctypes.c_uint32]),
    "KVGraph_SetPartsSize": (I, [H, I, I]),
    "KVGraph_GetPartsSize": (I, [H, I, P]),
    "KVFill_Create": (I, [P]),
    "KVFill_Destroy": (None, [H]),
    "KVFill_AddPath": (I, [H, H, I]),
    "KVFill_SetAntiAliasing": (I, [H, I]),
    "KVFill_SetOption": (I, [H, I]),
    "KVFill_ScanLine": (I, [H, I, I, P, I]),
    "KVSteps_Create": (I, [P]),
    "KVSteps_Destroy": (None, [H]),
    "KVSteps_AddPath": (I, [H, H, I]),
    "KVSteps_SetResolution": (I, [H, D]),
    "KVSteps_SetOption": (I, [H, I]),
    "KVSteps_SetInterval": (I, [H, D]),
    "KVSteps_NextPoint": (I, [H, P, P]),
    "KVTool_Create": (I, [P]),
    "KVTool_Destroy": (None, [H]),
    "KVTool_Entry": (I, [H, I, H, H, I, I, I]),
    "KVTool_CanStop": (I, [H, P]),
    "KVTool_IsOperating": (I, [H, P]),
    "KVTool_IsCapturing": (I, [H, P]),
    "KVTool_GetCondition": (I, [H, P]),
    "KVTool_GetCurrentIndex": (I, [H, P]),
    "KVTool_SelectTool": (I, [H, I, H, H]),
    "KVTool_Cancel": (I, [H, H, H]),
    "KVTool_SetToolTable": (I, [H, P, I]),
    "KVTool_DidModify": (I, [H, P]),
    "KVTool_ClearModifiedFlag": (I, [H]),
    "KVRedraw_Create": (I, [P]),
    "KVRedraw_Destroy": (None, [H]),
    "KVRedraw_SetPath": (I, [H, H]),
    "KVRedraw_SetGraph": (I, [H, H]),
    "KVRedraw_SetTool": (I, [H, H]),
    "KVRedraw_DrawBefore": (I, [H]),
    "KVRedraw_DrawAfter": (I, [H]),
    "KVRedraw_Draw": (I, [H]),
    "KVRedraw_End": (I, [H]),
    "KVHost_SetKeyState": (I, [I, I]),
    "KVHost_CreateDC": (I, [I, I, P]),
    "KVHost_CreateDCOnPixels": (I, [P, I, I, I, P]),
    "KVHost_GetDCSize": (I, [H, P, P]),
    "KVHost_ReadPixels": (I, [H, P, I, I]),
    "KVHost_DeleteDC": (None, [H]),
    # Families that other builds may add.
    "KVSVGToPath": (I, [H, P, I]),
    "KVPathToSVGSize": (I, [H, I, P]),
    "KVPathToSVG": (I, [H, I, P, I]),
}


def _declare():
    for name, (result, arguments) in _SIGNATURES.items():
        function = getattr(lib, name, None)
        if function is None:
            continue  # a family this build lacks, such as the host family on Windows
        function.restype = result
        function.argtypes = arguments


_declare()


def has(name):
    """Whether the loaded library exports name."""
    return getattr(lib, name, None) is not None
