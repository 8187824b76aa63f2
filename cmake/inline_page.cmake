# Writes the web page: the template with the style and the script put inside
# it, the module inside the script (in base64), and a Content-Security-Policy
# that allows that script and that style, by their SHA-256 digests, and
# nothing else: no request of any kind, whatever the page's code does.
#
#   cmake -Dmodule=paycalc.wasm -Dtemplate=paycalc.html.in -Dscript=paycalc.js
#         -Dstyle=paycalc.css -Doutput=paycalc.html -P inline_page.cmake
#
# The template has @CONTENT_SECURITY_POLICY@, @STYLE@ and @SCRIPT@, the
# script @MODULE_BASE64@. The files are ASCII, so their bytes are the text
# the browser hashes.
cmake_minimum_required(VERSION 3.25)

set(kBase64Digits A B C D E F G H I J K L M N O P Q R S T U V W X Y Z
                  a b c d e f g h i j k l m n o p q r s t u v w x y z
                  0 1 2 3 4 5 6 7 8 9 + /)

# Sets `result` to the base64 of the bytes written in `hex`: each three bytes
# (six hex digits) are four digits of six bits, and one or two bytes left at
# the end are padded with "=".
function(base64_of_hex hex result)
  string(LENGTH "${hex}" length)
  math(EXPR whole "${length} / 6 * 6")
  string(SUBSTRING "${hex}" ${whole} -1 rest)
  string(SUBSTRING "${hex}" 0 ${whole} hex)
  string(REGEX MATCHALL "......" groups "${hex}")
  string(LENGTH "${rest}" left)
  if(left EQUAL 2)
    list(APPEND groups "${rest}0000")
  elseif(left EQUAL 4)
    list(APPEND groups "${rest}00")
  endif()
  set(text "")
  foreach(group IN LISTS groups)
    math(EXPR bits "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR digit "(${bits} >> ${shift}) & 63")
      list(GET kBase64Digits ${digit} character)
      string(APPEND text "${character}")
    endforeach()
  endforeach()
  if(left EQUAL 2)
    string(REGEX REPLACE "..$" "==" text "${text}")
  elseif(left EQUAL 4)
    string(REGEX REPLACE ".$" "=" text "${text}")
  endif()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Sets `result` to the CSP source that allows an inline element whose text
# is `text`: 'sha256-' and the base64 of its digest.
function(csp_hash_of text result)
  string(SHA256 digest "${text}")
  base64_of_hex("${digest}" digest)
  set(${result} "'sha256-${digest}'" PARENT_SCOPE)
endfunction()

file(READ "${module}" module_hex HEX)
base64_of_hex("${module_hex}" module_base64)
file(READ "${script}" script_text)
string(REPLACE "@MODULE_BASE64@" "${module_base64}" script_text "${script_text}")
file(READ "${style}" style_text)

csp_hash_of("${script_text}" script_hash)
csp_hash_of("${style_text}" style_hash)
# 'wasm-unsafe-eval' lets the script compile the module it holds, and
# nothing else; no form is sent and no base address changes where anything
# would go.
string(CONCAT policy "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; "
       "style-src ${style_hash}; base-uri 'none'; form-action 'none'")

file(READ "${template}" page)
string(REPLACE "@CONTENT_SECURITY_POLICY@" "${policy}" page "${page}")
string(REPLACE "@STYLE@" "${style_text}" page "${page}")
string(REPLACE "@SCRIPT@" "${script_text}" page "${page}")
file(WRITE "${output}" "${page}")
